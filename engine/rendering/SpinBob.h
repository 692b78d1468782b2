#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// Simple procedural motion for props and showcase pieces: a steady spin, a bob up and down,
// and a swing back and forth about a local axis, all from the object's starting pose.
class SpinBob : public Behaviour {
  FLAGFALL_REFLECT(SpinBob, Behaviour, spinDegreesPerSecond, bobHeight, bobFrequency, swingDegrees,
                   swingFrequency, swingAxis, phase)

 public:
  Vector3 spinDegreesPerSecond{0, 0, 0};
  float bobHeight = 0;
  float bobFrequency = 1;  // cycles a second
  float swingDegrees = 0;
  float swingFrequency = 1;
  Vector3 swingAxis{1, 0, 0};
  float phase = 0;  // fraction of a cycle, to set pieces out of step

  void Start() override;
  void Update() override;

 private:
  Vector3 _startPosition;
  Quaternion _startRotation;
  float _time = 0;
};

}  // namespace engine
