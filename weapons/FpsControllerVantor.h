#pragma once

#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Transform.h"
#include "weapons/SmoothRotation.h"
#include "weapons/SmoothVelocity.h"

namespace engine {
class AudioSource;
class CapsuleCollider;
class Rigidbody;
}  // namespace engine
class Character;
class HolvaneInputs;

// Walks, runs, jumps and turns the player's soldier on foot from the input state, and carries
// the camera-and-arms rig along with the body. Turning and walking happen in the physics step,
// only during a match that is not paused; the rig follows the body every frame.
class FpsControllerVantor : public engine::Behaviour {
  FLAGFALL_REFLECT(FpsControllerVantor, engine::Behaviour, arms, armPosition, walkingSound,
                   runningSound, walkingSpeeds, runningSpeeds, movementSmoothness, jumpForce,
                   rotationSmoothness, minVerticalAngle, maxVerticalAngle)

 public:
  engine::Ref<engine::Transform> arms;
  engine::Vector3 armPosition;  // the rig's offset in the body's frame
  engine::AssetRef<engine::AudioClip> walkingSound;
  engine::AssetRef<engine::AudioClip> runningSound;
  std::vector<float> walkingSpeeds;  // per gun slot, metres per second
  std::vector<float> runningSpeeds;
  float movementSmoothness = 0.125f;
  float jumpForce = 35;  // upward impulse
  float rotationSmoothness = 0.05f;
  float minVerticalAngle = -90;
  float maxVerticalAngle = 90;

  // Raised at each jump, for whoever keeps count.
  engine::Event<> OnJump;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionStay(const engine::Collision& collision) override;
  void OnDestroy() override;

  // The character took (true) or left (false) a vehicle seat.
  void OnPlayerInCar(bool inCar);

  // The look input scaled by the user's settings: yaw and pitch per step, in degrees.
  float RotationXRaw() const;
  float RotationYRaw() const;
  bool isGrounded() const { return _isGrounded; }

 private:
  float walkingSpeed() const;
  float runningSpeed() const;
  // The look scale of the settings (sensitivity, aiming, touch), and whether y is inverted.
  float LookScale() const;
  void ValidateRotationRestrictions();
  void RotateCameraAndCharacter();
  float RestrictVerticalRotation(float rotationY) const;
  void MoveCharacter();
  bool CheckCollisionsWithWalls(const engine::Vector3& velocity) const;
  void PlayFootsteps();
  bool InMatch() const;

  engine::Ref<Character> _character;
  engine::Ref<engine::Rigidbody> _rigidbody;
  engine::Ref<engine::CapsuleCollider> _collider;
  engine::Ref<engine::AudioSource> _audioSource;
  SmoothRotation _rotationX;
  SmoothRotation _rotationY;
  SmoothVelocity _velocityX;
  SmoothVelocity _velocityZ;
  bool _isGrounded = false;
  // Physics steps since the last jump: the ground stays in reach of the ground test for a step
  // or two after leaving it, and would give a second jump's impulse on top of the first.
  int _stepsSinceJump = kJumpSteps;
  static constexpr int kJumpSteps = 5;
  engine::Ref<HolvaneInputs> _input;
  // What the ground and wall tests meet: every layer the body collides with but its own.
  std::uint32_t _castMask = 0;
};
