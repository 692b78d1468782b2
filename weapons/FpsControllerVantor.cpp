/*
 * Turns the input state into motion of a rigidbody and of a separate arms rig. Each physics step
 * of a running match smooths and limits the look, turns the rig, gives the body its yaw and then
 * sets the horizontal velocity. The methods are tied together by _isGrounded: OnCollisionStay sets
 * it, the end of a match step clears it, and Update reads it for jumps and footsteps. Start has to
 * cache the components and build the cast mask before the rest can work.
 */
#include "weapons/FpsControllerVantor.h"

#include <cmath>

#include "Source/Scripts/Constants.h"
#include "Source/Scripts/Game/Characters/Character.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "framework/Bootstrap.h"
#include "framework/GameData.h"
#include "framework/PlayerData.h"
#include "input/HolvaneInputs.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

constexpr float kPitchLimit = 90;
// Keeps the pitch a hair inside its limits, so that looking straight up never flips the view.
constexpr float kPitchMargin = 0.01f;

// Brings an angle into the range above -180 up to 180, so that a pitch can be set against signed
// limits: 350 becomes -10, and -180 becomes 180.
float Normalized180(float degrees) {
  while (degrees > 180)
    degrees -= 360;
  while (degrees <= -180)
    degrees += 360;
  return degrees;
}

// A slot outside the list takes the nearest entry: with speeds {4, 5, 6}, slot 7 gives 6 and slot
// -1 gives 4. The empty case must go first, since the upper bound would be -1 and std::clamp
// requires it not to be below the lower one.
float SlotSpeed(const std::vector<float>& speeds, int slot) {
  if (speeds.empty()) return 0;
  const auto i = static_cast<std::size_t>(std::clamp(slot, 0, static_cast<int>(speeds.size()) - 1));
  return speeds[i];
}

}  // namespace

void FpsControllerVantor::Start() {
  engine::GameObject& self = gameObject();
  _character = self.GetComponent<Character>();
  _rigidbody = self.GetComponent<engine::Rigidbody>();
  _collider = self.GetComponent<engine::CapsuleCollider>();
  _audioSource = self.GetComponent<engine::AudioSource>();
  _input = HolvaneInputs::Instance(world());
  if (Character* character = _character.get())
    character->onCarStateChanged.Add(this, &FpsControllerVantor::OnPlayerInCar);
  if (engine::Transform* rig = arms.get())
    rig->SetPositionAndRotation(transform().position(), transform().rotation());
  if (engine::AudioSource* steps = _audioSource.get()) {
    steps->clip = walkingSound;
    steps->loop = true;
  }
  // Contacts may push the body but not tip it over; its rotation is set only from code.
  if (engine::Rigidbody* body = _rigidbody.get()) body->SetConstraints(engine::kFreezeRotation);
  // The smoothers start from the present look input, so _input has to be set before this; without
  // it both raw values are 0.
  _rotationX = SmoothRotation(RotationXRaw());
  _rotationY = SmoothRotation(RotationYRaw());
  _velocityX = {};
  _velocityZ = {};
  ValidateRotationRestrictions();

  const engine::Layers& layers = world().layers();
  const int own = self.layer();
  // One bit per layer: a body that collides with layers 0 and 3 gets 1 + 8 = 9. Leaving out its
  // own layer keeps the casts, which start inside the capsule, from meeting the capsule itself.
  _castMask = 0;
  for (int layer = 0; layer < engine::Layers::kCount; ++layer)
    if (layer != own && layers.Collides(own, layer)) _castMask |= 1u << layer;
}

void FpsControllerVantor::OnDestroy() {
  if (Character* character = _character.get())
    character->onCarStateChanged.Remove(this, &FpsControllerVantor::OnPlayerInCar);
}

void FpsControllerVantor::ValidateRotationRestrictions() {
  const auto clamp = [this](float& angle) {
    if (angle >= -kPitchLimit && angle <= kPitchLimit) return;
    world().log().Warning("Rotation restrictions should be between {} and {} degrees.",
                          -kPitchLimit, kPitchLimit);
    angle = std::clamp(angle, -kPitchLimit, kPitchLimit);
  };
  // Each limit is clamped before the two are compared. A minimum of 120 with a maximum of -30
  // becomes 90 and -30, and the swap then gives -30 to 90. Reversed limits would break the
  // std::clamp in RestrictVerticalRotation.
  clamp(minVerticalAngle);
  clamp(maxVerticalAngle);
  if (maxVerticalAngle >= minVerticalAngle) return;
  world().log().Warning("maxVerticalAngle should be greater than minVerticalAngle.");
  std::swap(minVerticalAngle, maxVerticalAngle);
}

float FpsControllerVantor::walkingSpeed() const {
  const Velmor::Bootstrap* bootstrap = Velmor::Bootstrap::Instance(world());
  return SlotSpeed(walkingSpeeds,
                   bootstrap ? bootstrap->GameData()->WeaponData.CurrentWeaponId : 0);
}

float FpsControllerVantor::runningSpeed() const {
  const Velmor::Bootstrap* bootstrap = Velmor::Bootstrap::Instance(world());
  return SlotSpeed(runningSpeeds,
                   bootstrap ? bootstrap->GameData()->WeaponData.CurrentWeaponId : 0);
}

// Without player data the look input passes through unscaled. Otherwise the factors multiply: a
// sensitivity of 2 and a SensivityMultiplier of 0.5 give 1 when not aiming.
float FpsControllerVantor::LookScale() const {
  const Velmor::Bootstrap* bootstrap = Velmor::Bootstrap::Instance(world());
  if (!bootstrap || !bootstrap->PlayerData()) return 1;
  const Velmor::GameData& game = *bootstrap->GameData();
  float scale = bootstrap->PlayerData()->GameSettings.Sensitivity;
  if (game.WeaponData.IsAiming) scale *= Constants::SNIPER_AIM_SENSIVITY_MULTIPLIER;
  return scale * game.SensivityMultiplier;
}

float FpsControllerVantor::RotationXRaw() const {
  const HolvaneInputs* input = _input.get();
  return input ? input->look.x * LookScale() : 0;
}

float FpsControllerVantor::RotationYRaw() const {
  const HolvaneInputs* input = _input.get();
  if (!input) return 0;
  const Velmor::Bootstrap* bootstrap = Velmor::Bootstrap::Instance(world());
  const bool inverted =
      bootstrap && bootstrap->PlayerData() && bootstrap->PlayerData()->GameSettings.InversionY;
  return (inverted ? -input->look.y : input->look.y) * LookScale();
}

bool FpsControllerVantor::InMatch() const {
  const Velmor::Bootstrap* bootstrap = Velmor::Bootstrap::Instance(world());
  // The state test comes before MatchData is dereferenced, so the match data is touched only in
  // the Game state.
  return bootstrap && bootstrap->IsCurrentGamestate(Velmor::GameStateID::Game) &&
         !bootstrap->GameData()->MatchData->IsPaused;
}

void FpsControllerVantor::FixedUpdate() {
  // Counted before the match test, so the steps after a jump run on through a pause; the count
  // stops at kJumpSteps.
  if (_stepsSinceJump < kJumpSteps) ++_stepsSinceJump;
  if (!InMatch()) return;
  RotateCameraAndCharacter();
  MoveCharacter();
  // Cleared after moving, so that ground contact has to be proved anew by OnCollisionStay;
  // otherwise the body would still count as grounded after walking off an edge.
  _isGrounded = false;
}

void FpsControllerVantor::RotateCameraAndCharacter() {
  engine::Transform* rig = arms.get();
  if (!rig) return;
  const float step = world().time().fixedDeltaTime;
  const float rx = _rotationX.Update(RotationXRaw(), rotationSmoothness, step);
  const float ry =
      RestrictVerticalRotation(_rotationY.Update(RotationYRaw(), rotationSmoothness, step));
  // The smoother carries on from the limited value, not from the one that overshot the pitch
  // limit.
  _rotationY.SetCurrent(ry);

  const Quaternion current = rig->rotation();
  // World up expressed in the rig's own frame. The yaw is multiplied on the right, so it needs
  // this axis to turn about the true vertical; the rig's own up would roll the view while it is
  // pitched.
  const Vector3 worldUp = Quaternion::Inverse(current) * Vector3::up();
  const Quaternion turned =
      current * Quaternion::AngleAxis(rx, worldUp) * Quaternion::AngleAxis(ry, Vector3::left());
  // The body takes the yaw alone and so stays upright, while the rig keeps the pitch as well.
  transform().SetRotation(Quaternion::Euler(0, turned.eulerAngles().y, 0));
  rig->SetRotation(turned);
}

// Limits the step, not the resulting angle. A positive step looks up and lowers the pitch, so the
// new pitch is pitch minus step. At pitch 80 with limits of -90 and 90, the step may run from
// -9.99 to 169.99; a step of -20 is cut to -9.99 and ends at 89.99.
float FpsControllerVantor::RestrictVerticalRotation(float rotationY) const {
  const float pitch = Normalized180(arms->rotation().eulerAngles().x);
  return std::clamp(rotationY, minVerticalAngle + pitch + kPitchMargin,
                    maxVerticalAngle + pitch - kPitchMargin);
}

void FpsControllerVantor::MoveCharacter() {
  engine::Rigidbody* body = _rigidbody.get();
  const HolvaneInputs* input = _input.get();
  // The body is kinematic while the player sits in a vehicle, which ends walking there.
  if (!body || body->isKinematic() || !input) return;
  const Vector3 direction = transform().TransformDirection({input->move.x, 0, input->move.y});
  const Vector3 velocity = direction * (input->sprint ? runningSpeed() : walkingSpeed());
  // With a wall ahead the velocity is left as it is, so the step adds no push into the wall.
  if (CheckCollisionsWithWalls(velocity)) {
    _velocityX.SetCurrent(0);
    _velocityZ.SetCurrent(0);
    return;
  }
  // The vertical part is kept, or each step would cancel falling and jumping.
  body->SetVelocity({velocity.x, body->velocity().y, velocity.z});
}

bool FpsControllerVantor::CheckCollisionsWithWalls(const Vector3& velocity) const {
  // Only a body in the air is tested; on the ground the velocity is always applied.
  if (_isGrounded) return false;
  const engine::CapsuleCollider* capsule = _collider.get();
  engine::PhysicsWorld* physics = world().GetSubsystem<engine::PhysicsWorld>();
  if (!capsule || !physics) return false;
  const engine::Bounds bounds = capsule->bounds();
  const float radius = capsule->radius();
  // The cast takes the centres of the capsule's end spheres: a height of 2 and a radius of 0.5 put
  // them 0.5 above and below the middle. The reach is then 0.5 * 0.04 = 0.02, just enough to
  // notice a wall almost touched.
  const Vector3 half{0, capsule->height() * 0.5f - radius, 0};
  const Vector3 direction =
      velocity.magnitude() > 0.00001f ? velocity.normalized() : Vector3::zero();
  engine::RaycastHit hit;
  return physics->CapsuleCast(bounds.center + half, bounds.center - half, radius, direction, hit,
                              radius * 0.04f, _castMask);
}

void FpsControllerVantor::OnCollisionStay(const engine::Collision&) {
  if (_stepsSinceJump < kJumpSteps) return;  // still taking off
  const engine::CapsuleCollider* capsule = _collider.get();
  engine::PhysicsWorld* physics = world().GetSubsystem<engine::PhysicsWorld>();
  if (!capsule || !physics) return;
  const engine::Bounds bounds = capsule->bounds();
  // Slightly slimmer than the body, so that a wall at its side is not taken for ground. With
  // extents of 0.5 across and 1 up, the radius is 0.49 and the distance 0.755; the sphere's lowest
  // point gets 1.245 below the centre, 0.245 beyond the feet.
  const float radius = bounds.extents.x - 0.01f;
  engine::RaycastHit hit;
  if (physics->SphereCast(bounds.center, radius, Vector3::down(), hit,
                          bounds.extents.y - radius * 0.5f, _castMask))
    _isGrounded = true;
}

void FpsControllerVantor::Update() {
  engine::Transform& body = transform();
  if (engine::Transform* rig = arms.get())
    rig->SetPosition(body.position() + body.TransformVector(armPosition));
  const HolvaneInputs* input = _input.get();
  engine::Rigidbody* rigidbody = _rigidbody.get();
  if (_isGrounded && input && input->jump && rigidbody) {
    // Cleared at once, since several frames may pass before the next physics step and each would
    // jump again. Zeroing the count makes OnCollisionStay ignore the ground for the take-off.
    _isGrounded = false;
    _stepsSinceJump = 0;
    rigidbody->AddForce(Vector3::up() * jumpForce, engine::ForceMode::Impulse);
    OnJump.Raise();
  }
  PlayFootsteps();
}

void FpsControllerVantor::PlayFootsteps() {
  engine::AudioSource* steps = _audioSource.get();
  const engine::Rigidbody* body = _rigidbody.get();
  if (!steps || !body) return;
  const HolvaneInputs* input = _input.get();
  // The squared speed is compared, so steps sound above about 0.32 metres per second.
  if (_isGrounded && body->velocity().sqrMagnitude() > 0.1f) {
    const engine::AssetRef<engine::AudioClip>& clip =
        input && input->sprint ? runningSound : walkingSound;
    // A new clip starts from its beginning, as a source does when its clip is swapped.
    const bool swapped = steps->clip.shared() != clip.shared();
    if (swapped) steps->clip = clip;
    if (swapped)
      steps->Play();
    else if (steps->isPaused())
      steps->UnPause();
    else if (!steps->isPlaying())
      steps->Play();
  } else if (steps->isPlaying()) {
    // Paused and not stopped, so that the same clip resumes where it broke off.
    steps->Pause();
  }
}

void FpsControllerVantor::OnPlayerInCar(bool inCar) {
  // As a trigger the capsule no longer pushes against other colliders while seated; leaving the
  // seat restores solid contact, free movement and the rotation lock.
  if (engine::Collider* capsule = _collider.get()) capsule->SetIsTrigger(inCar);
  if (engine::Rigidbody* body = _rigidbody.get()) {
    body->SetConstraints(inCar ? engine::kFreezeAll : engine::kFreezeRotation);
    body->SetIsKinematic(inCar);
  }
  if (!inCar) return;
  const Character* character = _character.get();
  const engine::Transform* exit = character ? character->VehicleData.exitPlace.get() : nullptr;
  if (!exit) return;
  // Body and rig are turned together on boarding, so the two do not start out facing different
  // ways.
  transform().SetRotation(exit->rotation());
  if (engine::Transform* rig = arms.get()) rig->SetRotation(exit->rotation());
}
