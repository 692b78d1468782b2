/*
 * Works out each frame's local pose afresh from the pose stored in Start and the summed time, so
 * rounding does not build up in the transform and other changes to its local position or rotation
 * are overwritten.
 */
#include "engine/rendering/SpinBob.h"

#include <cmath>

#include "engine/scene/World.h"

namespace engine {

void SpinBob::Start() {
  _startPosition = transform().localPosition();
  _startRotation = transform().localRotation();
}

void SpinBob::Update() {
  _time += world().time().deltaTime;
  constexpr float kTau = 6.2831853f;
  // With phase 0.25 and _time near 0 the sine is 1, so the bob begins at full bobHeight.
  const Vector3 bob{0, bobHeight * std::sin(kTau * (bobFrequency * _time + phase)), 0};
  const float swing = swingDegrees * std::sin(kTau * (swingFrequency * _time + phase));
  transform().SetLocalPosition(_startPosition + bob);
  transform().SetLocalRotation(_startRotation * Quaternion::Euler(spinDegreesPerSecond * _time) *
                               Quaternion::AngleAxis(swing, swingAxis));
}

}  // namespace engine
