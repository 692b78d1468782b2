#include "app/AutoplayFighter.h"

#include <algorithm>
#include <cmath>

#include "Source/Scripts/Constants.h"
#include "Source/Scripts/Game/Characters/Character.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/scene/World.h"
#include "framework/Bootstrap.h"
#include "framework/GameConfig.h"
#include "framework/GameData.h"
#include "framework/MatchData.h"
#include "framework/PlayerData.h"
#include "input/HolvaneInputs.h"

using engine::Mathf;
using engine::Vector3;

namespace {

// A person glances around a few times a second, not every frame.
constexpr double kLookInterval = 0.2;
// About as far as the bots shoot: further off, a burst mostly misses.
constexpr float kReach = 90;
constexpr float kRangeReach = 170;
constexpr float kChestHeight = 1.25f;
// Bursts: the trigger held, then let go for a moment to see where they went.
constexpr double kBurst = 0.6;
constexpr double kPause = 0.35;
// Aiming narrows the view: worth it beyond close range.
constexpr float kAimBeyond = 25;
// The sights are on a target when they are within half a torso of it.
constexpr float kHalfTorso = 0.3f;
constexpr float kMinOnTarget = 1.2f;  // degrees
// Turning: a share of the error per physics step, at most so many degrees a step.
constexpr float kTurnGain = 0.25f;
constexpr float kMaxTurnPerStep = 12;
// A grenade goes to a group of two or more, out of its own blast and within a throw.
constexpr double kGrenadeEvery = 12;
constexpr float kGroupRadius = 8;
constexpr float kThrowMin = 10;
constexpr float kThrowMax = 24;
// A throw leaves at about this speed, already a little upwards from the hand.
constexpr float kThrowSpeed = 16;
constexpr float kHandLift = 10;
// Explosive rounds are not fired at what stands this near.
constexpr float kSafeBlast = 20;
// The grenade launcher lobs its round at about this speed: its sights must rise with distance.
constexpr int kGrenadeLauncherId = 16;
constexpr int kRocketLauncherId = 17;
constexpr float kLobSpeed = 24;
constexpr float kRocketSpeed = 60;
constexpr float kBulletSpeed = 400;
constexpr double kSwitchPause = 1;
constexpr double kStaysEmpty = 3;
// A target that went out of sight (behind the rising sights of a throw, say) is kept in mind
// for a moment.
constexpr double kRemember = 1.5;
// How far ahead of the view a look around aims, each frame: about 30 degrees a second.
constexpr float kScanDegrees = 2;

float Yaw(const Vector3& d) {
  return std::atan2(d.x, d.z) * Mathf::Rad2Deg;
}

float Pitch(const Vector3& d) {
  // As the view's Euler x: positive looks down.
  return -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * Mathf::Rad2Deg;
}

// The elevation, in degrees, that carries a round leaving at `speed` over `distance` on the flat.
float Lob(float distance, float speed) {
  constexpr float kGravity = 9.81f;
  return 0.5f * std::asin(std::min(1.0f, kGravity * distance / (speed * speed))) * Mathf::Rad2Deg;
}

Velmor::GameData& Game(engine::World& world) {
  return *Velmor::Bootstrap::Require(world).GameData();
}

}  // namespace

AutoplayFighter::AutoplayFighter(engine::World& world) : _world(world) {}

void AutoplayFighter::Reset() {
  _target = {};
  _nextLook = 0;
  _burstUntil = 0;
  _pauseUntil = 0;
  _reloadPressed = false;
  _emptySince = -1;
  _gunInHand = 0;
  _lastAmmo = 0;
  _shotsInHand = 0;
  _magazineShown = false;
  _dryGuns.clear();
}

bool AutoplayFighter::Standing(const engine::GameObject* target) {
  if (!target) return false;
  const auto* character = target->GetComponent<Character>();
  return !character || character->alive();
}

bool AutoplayFighter::OnRange() const {
  const Velmor::MatchData& match = *Game(_world).MatchData;
  return match.BlueControlPoints.empty() && match.RedControlPoints.empty() &&
         match.WhiteControlPoints.empty();
}

float AutoplayFighter::ShotSpeed() const {
  switch (GunInHand()) {
    case kGrenadeLauncherId:
      return kLobSpeed;
    case kRocketLauncherId:
      return kRocketSpeed;
    default:
      return kBulletSpeed;
  }
}

int AutoplayFighter::GunInHand() const {
  return Game(_world).WeaponData.PlayerCurrentWeaponPrefabId;
}

bool AutoplayFighter::EveryGunFired() const {
  const Velmor::Bootstrap& bootstrap = Velmor::Bootstrap::Require(_world);
  if (!bootstrap.config) return true;
  for (const auto* table : {&bootstrap.config->FirstWeapon, &bootstrap.config->SecondWeapon,
                            &bootstrap.config->ThirdWeapon})
    for (const Velmor::WeaponInfo& gun : *table)
      if (!_firedGuns.contains(gun.Id)) return false;
  return true;
}

bool AutoplayFighter::Sees(const engine::Camera& eye, const engine::GameObject& object,
                           const Vector3& point, float reach) const {
  const Vector3 view = eye.WorldToViewportPoint(point);
  if (view.z <= 0 || view.z > reach || view.x < 0 || view.x > 1 || view.y < 0 || view.y > 1)
    return false;
  auto* physics = _world.GetSubsystem<engine::PhysicsWorld>();
  if (!physics) return false;
  const std::uint32_t mask =
      _world.layers().GetMask({"Ground", "Environment", "Character", "BodyPart", "Vehicle"});
  const Vector3 from = eye.transform().position();
  const Vector3 to = point - from;
  engine::RaycastHit hit;
  if (!physics->Raycast(from, to, to.magnitude() + 1, hit, mask)) return false;
  return hit.collider && hit.collider->transform().IsChildOf(object.transform());
}

void AutoplayFighter::RedSoldiers() {
  _redSoldiers.clear();
  for (engine::GameObject* soldier : _world.FindGameObjectsWithTag(Constants::RED_BOT_TAG))
    _redSoldiers.emplace_back(soldier);
}

bool AutoplayFighter::FindTarget(const engine::Camera& eye, const Character& player,
                                 Target& found) {
  const float reach = OnRange() ? kRangeReach : kReach;
  const Vector3 at = player.transform().position();
  bool any = false;
  for (const auto& ref : _redSoldiers) {
    engine::GameObject* soldier = ref.get();
    if (!soldier) continue;
    // A fallen soldier is no longer a target; a range's dummy never falls.
    if (const auto* character = soldier->GetComponent<Character>();
        character && !character->alive())
      continue;
    const Vector3 chest = soldier->transform().position() + Vector3{0, kChestHeight, 0};
    const float distance = (chest - at).magnitude();
    if (any && distance >= found.distance) continue;
    const int gun = GunInHand();
    const bool explosive = gun == kGrenadeLauncherId || gun == kRocketLauncherId;
    if (explosive && distance < kSafeBlast) continue;
    if (!Sees(eye, *soldier, chest, reach)) continue;
    found = {soldier, chest, distance};
    any = true;
  }
  return any;
}

bool AutoplayFighter::FindProp(const engine::Camera& eye, Target& found) {
  const Vector3 at = eye.transform().position();
  bool any = false;
  for (const auto tag : {Constants::EXPLOSIVE_BARREL_TAG, Constants::GAS_TANK_TAG})
    for (engine::GameObject* prop : _world.FindGameObjectsWithTag(tag)) {
      // One that burns already will go up by itself.
      const auto* flame = prop->GetComponentInChildren<engine::ParticleSystem>();
      if (flame && flame->isEmitting()) continue;
      const Vector3 middle = prop->transform().position() + Vector3{0, 0.5f, 0};
      const float distance = (middle - at).magnitude();
      if ((any && distance >= found.distance) || distance < kSafeBlast ||
          !Sees(eye, *prop, middle, kRangeReach))
        continue;
      found = {prop, middle, distance};
      any = true;
    }
  return any;
}

int AutoplayFighter::VisibleNear(const engine::Camera& eye, const Vector3& around) const {
  int count = 0;
  for (const auto& ref : _redSoldiers) {
    const engine::GameObject* soldier = ref.get();
    if (!soldier) continue;
    if (const auto* character = soldier->GetComponent<Character>();
        character && !character->alive())
      continue;
    const Vector3 chest = soldier->transform().position() + Vector3{0, kChestHeight, 0};
    if ((chest - around).magnitude() <= kGroupRadius && Sees(eye, *soldier, chest, kReach)) ++count;
  }
  return count;
}

float AutoplayFighter::LookAt(HolvaneInputs& input, const engine::Camera& eye, const Vector3& point,
                              float lift) const {
  const Velmor::Bootstrap& bootstrap = Velmor::Bootstrap::Require(_world);
  const Velmor::GameSettings& settings = bootstrap.PlayerData()->GameSettings;
  const Velmor::GameData& game = *bootstrap.GameData();
  // The look's own scale, slower through a sniper's scope.
  float scale = settings.Sensitivity * game.SensivityMultiplier;
  if (game.WeaponData.IsAiming) scale *= Constants::SNIPER_AIM_SENSIVITY_MULTIPLIER;
  scale = std::max(scale, 0.01f);
  const Vector3 view = eye.transform().eulerAngles();
  const Vector3 to = point - eye.transform().position();
  const float yawError = Mathf::DeltaAngle(view.y, Yaw(to));
  const float pitchError = Mathf::DeltaAngle(Pitch(to) - lift, view.x);
  const float turn = std::clamp(yawError * kTurnGain, -kMaxTurnPerStep, kMaxTurnPerStep);
  // A positive pitch input looks up (down when the settings invert it).
  const float raise = std::clamp(pitchError * kTurnGain, -kMaxTurnPerStep, kMaxTurnPerStep);
  input.LookInput({turn / scale, (settings.InversionY ? -raise : raise) / scale});
  return std::sqrt(yawError * yawError + pitchError * pitchError);
}

void AutoplayFighter::MoveWhileFacing(HolvaneInputs& input, const engine::Camera& eye,
                                      const Vector3& heading) const {
  input.SprintInput(false);
  const Vector3 flat{heading.x, 0, heading.z};
  if (flat.sqrMagnitude() < 1e-4f) {
    input.MoveInput({});
    return;
  }
  const float side = Mathf::DeltaAngle(eye.transform().eulerAngles().y, Yaw(flat)) * Mathf::Deg2Rad;
  input.MoveInput({std::sin(side), std::cos(side)});
}

bool AutoplayFighter::TendGun(HolvaneInputs& input) {
  const Velmor::WeaponData& weapon = Game(_world).WeaponData;
  const double now = _world.time().time;
  // A press is one frame of the key.
  if (_reloadPressed) {
    input.ReloadInput(false);
    _reloadPressed = false;
  }
  if (weapon.Ammo() > 0) {
    _emptySince = -1;
    return true;
  }
  if (weapon.TotalAmmo() > 0) {
    // Most guns reload by themselves (and a key pressed meanwhile would throw a full magazine
    // away): the key only for one that stays empty.
    if (_emptySince < 0) _emptySince = now;
    if (now - _emptySince > kStaysEmpty) {
      input.ReloadInput(true);
      _reloadPressed = true;
      _emptySince = now;
    }
    return false;
  }
  // Dry: the weapon key takes the next gun, until all three are dry.
  _dryGuns.insert(GunInHand());
  if (_dryGuns.size() < 3 && now >= _nextSwitch) {
    input.Alpha1Input(true);
    _nextSwitch = now + kSwitchPause;
  }
  return false;
}

void AutoplayFighter::Trigger(HolvaneInputs& input, bool onTarget) {
  const double now = _world.time().time;
  if (!onTarget) {
    input.Fire1Input(false);
    return;
  }
  if (now >= _burstUntil && now >= _pauseUntil) {
    _burstUntil = now + kBurst;
    _pauseUntil = _burstUntil + kPause;
  }
  input.Fire1Input(now < _burstUntil);
}

void AutoplayFighter::WatchMagazine() {
  // What the display shows: a count that drops is a shot, one that rises after shots a reload.
  const int gun = GunInHand();
  const int ammo = Game(_world).WeaponData.Ammo();
  if (gun != _gunInHand) {
    _gunInHand = gun;
    _shotsInHand = 0;
    _magazineShown = false;
  } else if (ammo < _lastAmmo) {
    ++_shotsInHand;
    _firedGuns.insert(gun);
  } else if (ammo > _lastAmmo && _shotsInHand > 0) {
    _magazineShown = true;
  }
  _lastAmmo = ammo;
}

void AutoplayFighter::Glance(const engine::Camera& eye, const Character& player, bool range) {
  const double now = _world.time().time;
  _nextLook = now + kLookInterval;
  Target found;
  const bool props = range && EveryGunFired();
  // One walk over the world serves the whole glance.
  if (!props) RedSoldiers();
  if (props ? FindProp(eye, found) : FindTarget(eye, player, found)) {
    _target = found;
    _seenAt = now;
    _group = !props && VisibleNear(eye, found.aim) >= 2;
  } else if (now - _seenAt > kRemember || !Standing(_target.object.get())) {
    _target = {};
  }
}

bool AutoplayFighter::Fight(HolvaneInputs& input, const Character& player, const Vector3& heading) {
  const engine::Camera* eye = engine::Camera::main(_world);
  if (!eye) return false;
  const double now = _world.time().time;
  const bool range = OnRange();
  if (_life.get() != &player.gameObject()) {
    // A new life (or a new rack on the range) brings its own guns.
    _life = &player.gameObject();
    _dryGuns.clear();
    _gunInHand = 0;
  }
  WatchMagazine();
  const bool canFire = TendGun(input);
  // On the range a gun has been shown once it has fired a magazine; then the next one.
  if (range && _magazineShown && now >= _nextSwitch) {
    input.Alpha1Input(true);
    _nextSwitch = now + kSwitchPause;
    _magazineShown = false;
  }

  if (now >= _nextLook) Glance(*eye, player, range);
  engine::GameObject* target = _target.object.get();
  if (!target) {
    input.Fire1Input(false);
    input.Fire2Input(false);
    input.GrenadeInput(false);
    if (heading.sqrMagnitude() > 0) return false;
    // Standing with nothing in view: a level look around, turning slowly once a moment has
    // gone by without anything to see.
    const float yaw =
        eye->transform().eulerAngles().y + (now - _seenAt > kRemember ? kScanDegrees : 0.0f);
    const Vector3 around =
        eye->transform().position() + engine::Quaternion::Euler(0, yaw, 0) * Vector3::forward();
    LookAt(input, *eye, around, 0);
    input.MoveInput({});
    return true;
  }
  // Follow the target between glances.
  const Vector3 seen = target->CompareTag(Constants::RED_BOT_TAG)
                           ? target->transform().position() + Vector3{0, kChestHeight, 0}
                           : target->transform().position() + Vector3{0, 0.5f, 0};
  const float distance = (seen - eye->transform().position()).magnitude();
  // A runner is led by the way it moves over the shot's flight.
  const float dt = _world.time().unscaledDeltaTime;
  const Vector3 moving =
      _leadTarget.get() == target && dt > 0 ? (seen - _lastSeen) / dt : Vector3{};
  _leadTarget = target;
  _lastSeen = seen;
  const Vector3 aim = seen + moving * (distance / ShotSpeed());
  float lift = GunInHand() == kGrenadeLauncherId ? Lob(distance, kLobSpeed) : 0;

  // A grenade at a group, now and then; on the range, one to show the throw.
  const bool group = !range && distance >= kThrowMin && distance <= kThrowMax && _group;
  const bool showThrow = range && !_rangeGrenadeThrown && distance >= kSafeBlast;
  const bool throwing = (group || showThrow) && now >= _nextGrenade;
  if (throwing) lift = std::max(0.0f, Lob(std::min(distance, kThrowMax), kThrowSpeed) - kHandLift);

  const float error = LookAt(input, *eye, aim, lift);
  MoveWhileFacing(input, *eye, heading);
  const bool onTarget =
      error <= std::max(kMinOnTarget, std::atan2(kHalfTorso, distance) * Mathf::Rad2Deg);
  input.Fire2Input(distance > kAimBeyond);
  input.GrenadeInput(throwing && onTarget);
  if (throwing && onTarget) {
    _nextGrenade = now + kGrenadeEvery;
    if (range) _rangeGrenadeThrown = true;
  }
  Trigger(input, canFire && onTarget && !throwing);
  return true;
}
