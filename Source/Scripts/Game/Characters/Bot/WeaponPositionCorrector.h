#pragma once

#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Transform.h"

// Keeps a bot's gun in the pose of what the bot is doing: every frame the gun's local position
// and rotation go a limited step toward the current pose.
class WeaponPositionCorrector : public engine::Behaviour {
  FLAGFALL_REFLECT(WeaponPositionCorrector, engine::Behaviour, _weapon, _movementSpeed,
                   _rotationSpeed, _animData, _currentAnim)

 public:
  // Indexes _animData.
  enum class AnimType : int { Idle = 0, Shoot = 1, Forward = 2, Crouch = 3 };

  // A pose of the gun in its parent's frame.
  struct AnimData {
    FLAGFALL_REFLECT(AnimData, void, LocalPosition, LocalRotation)

    engine::Vector3 LocalPosition;
    engine::Quaternion LocalRotation = engine::Quaternion::identity();
  };

  // Switches the pose the gun goes to. A type with no entry in _animData is reported and the gun
  // keeps going to the pose it had.
  void ChangeAnimData(AnimType type);
  // Authoring: the gun's current local pose becomes the last entry of _animData.
  void SaveWeaponPosition();

  void Start() override;
  void Update() override;

  const AnimData& currentAnim() const { return _currentAnim; }
  const std::vector<AnimData>& animData() const { return _animData; }

  // Scene set-up from code.
  void SetWeapon(engine::Transform* weapon) { _weapon = weapon; }
  void SetSpeeds(float movementSpeed, float rotationSpeed) {
    _movementSpeed = movementSpeed;
    _rotationSpeed = rotationSpeed;
  }

 private:
  // Reports a missing pose, once for this component.
  void ReportMissingPose(AnimType type);

  engine::Ref<engine::Transform> _weapon;
  float _movementSpeed = 1;  // units per second
  float _rotationSpeed = 5;  // degrees per frame, whatever the frame time
  std::vector<AnimData> _animData;
  AnimData _currentAnim;
  bool _reportedMissingPose = false;
};
