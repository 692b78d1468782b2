#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

// The death camera: glides at a fixed speed to a point set off from its target and keeps
// looking at it.
class DeadManCamera : public engine::Behaviour {
  FLAGFALL_REFLECT(DeadManCamera, engine::Behaviour, _movingSpeed, _rotationSpeed,
                   _distanceToTarget, _heightFromTarget, Target, _offset)

 public:
  void FixedUpdate() override;

  const engine::Vector3& Offset() const { return _offset; }
  // Scales a direction by the distance; its vertical part is replaced by the height.
  void SetOffset(const engine::Vector3& value);

  engine::Ref<engine::Transform> Target;

 private:
  float _movingSpeed = 2;
  float _rotationSpeed = 0;
  float _distanceToTarget = 3;
  float _heightFromTarget = 1.5f;
  engine::Vector3 _offset;
};
