/*
 * Moves a gun between saved local poses. ChangeAnimData picks the goal from _animData and copies
 * it to _currentAnim; Update then brings the gun nearer each frame until both position and
 * rotation match. SaveWeaponPosition appends the poses that AnimType indexes.
 */
#include "Source/Scripts/Game/Characters/Bot/WeaponPositionCorrector.h"

#include <cstddef>
#include <string_view>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

std::string_view Name(WeaponPositionCorrector::AnimType type) {
  switch (type) {
    case WeaponPositionCorrector::AnimType::Idle:
      return "Idle";
    case WeaponPositionCorrector::AnimType::Shoot:
      return "Shoot";
    case WeaponPositionCorrector::AnimType::Forward:
      return "Forward";
    case WeaponPositionCorrector::AnimType::Crouch:
      return "Crouch";
  }
  return "unknown";
}

}  // namespace

void WeaponPositionCorrector::Start() {
  if (!_weapon) {
    world().log().Error("WeaponPositionCorrector '{}': no gun (_weapon) set", gameObject().Path());
    return;
  }
  // With no poses at all the gun stays where the scene put it.
  _currentAnim = {_weapon->localPosition(), _weapon->localRotation()};
  ChangeAnimData(AnimType::Idle);
}

void WeaponPositionCorrector::ChangeAnimData(AnimType type) {
  const auto index = static_cast<std::size_t>(type);
  // A negative type turns into a huge index in the cast, so this one check covers both ends. With
  // two entries, Forward (2) is already missing.
  if (index >= _animData.size()) {
    ReportMissingPose(type);
    return;
  }
  _currentAnim = _animData[index];
}

void WeaponPositionCorrector::ReportMissingPose(AnimType type) {
  // One report covers all types, so a bot that keeps switching does not fill the log.
  if (_reportedMissingPose) return;
  _reportedMissingPose = true;
  world().log().Error(
      "WeaponPositionCorrector '{}': no gun pose for {} ({}), _animData has {} entries; the gun "
      "keeps its pose",
      gameObject().Path(), Name(type), static_cast<int>(type), _animData.size());
}

void WeaponPositionCorrector::Update() {
  engine::Transform* weapon = _weapon.get();
  if (!weapon) return;
  const Vector3 position = weapon->localPosition();
  const Quaternion rotation = weapon->localRotation();
  // A gun that holds its pose is left alone, so nothing below it is marked as moved.
  if (position == _currentAnim.LocalPosition &&
      Quaternion::Angle(rotation, _currentAnim.LocalRotation) == 0)
    return;
  // The position step follows frame time: at speed 1 and 0.02 s it is 0.02 units. The rotation
  // step is a fixed 5 degrees by default, so 90 degrees take 18 frames.
  weapon->SetLocalPosition(Vector3::MoveTowards(position, _currentAnim.LocalPosition,
                                                _movementSpeed * world().time().deltaTime));
  weapon->SetLocalRotation(
      Quaternion::RotateTowards(rotation, _currentAnim.LocalRotation, _rotationSpeed));
}

void WeaponPositionCorrector::SaveWeaponPosition() {
  if (!_weapon) {
    world().log().Error("WeaponPositionCorrector '{}': no gun (_weapon) to save the pose of",
                        gameObject().Path());
    return;
  }
  // Entries are found by index, so poses must be saved in enum order: Idle, Shoot, Forward,
  // Crouch.
  _animData.push_back({_weapon->localPosition(), _weapon->localRotation()});
}
