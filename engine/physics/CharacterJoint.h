#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Reflect.h"

class btRigidBody;

namespace engine {

class LimbJoint;
class PhysicsWorld;
class Rigidbody;

// A ball-and-socket joint with limits, as between a ragdoll's limbs: it holds its object's
// Rigidbody to `connectedBody` at `anchor` (a point in this object's frame) and keeps the twist
// about `axis` between the low and high twist limits and the swing about `swingAxis` (swing1)
// and about the third axis (swing2) within their limits, all in degrees from the pose the two
// bodies had when the joint was enabled with both (or its fields last changed): twist is this
// body's turn about `axis` relative to the connected body, positive by the right hand. Twist
// limits stay within ±177 degrees, swing2 under 177 and swing1 under 90, where Bullet's angular
// limits are stable. While either body is kinematic or missing the joint holds nothing; it takes
// hold once both are dynamic. With enableCollision off the two bodies do not collide while the
// joint holds.
class CharacterJoint : public Behaviour {
  FLAGFALL_REFLECT(CharacterJoint, engine::Behaviour, _connectedBody, _anchor, _axis, _swingAxis,
                   _lowTwistLimit, _highTwistLimit, _swing1Limit, _swing2Limit, _enableCollision)

 public:
  CharacterJoint();
  ~CharacterJoint() override;

  Rigidbody* connectedBody() const { return _connectedBody.get(); }
  void SetConnectedBody(Rigidbody* body);
  const Vector3& anchor() const { return _anchor; }
  void SetAnchor(const Vector3& anchor);
  const Vector3& axis() const { return _axis; }
  void SetAxis(const Vector3& axis);
  const Vector3& swingAxis() const { return _swingAxis; }
  void SetSwingAxis(const Vector3& axis);
  float lowTwistLimit() const { return _lowTwistLimit; }
  float highTwistLimit() const { return _highTwistLimit; }
  void SetTwistLimits(float low, float high);
  float swing1Limit() const { return _swing1Limit; }
  float swing2Limit() const { return _swing2Limit; }
  void SetSwingLimits(float swing1, float swing2);
  bool enableCollision() const { return _enableCollision; }
  void SetEnableCollision(bool enable);

  // The joint is holding the two bodies together right now.
  bool isHolding() const { return _constraint != nullptr; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;

  // The fields changed: the pose is taken afresh and the constraint made again.
  void Changed();
  // Takes the joint's frame in both bodies from where their objects are now.
  void Pose();
  // Makes, keeps or drops the constraint to match the two bodies (the physics world calls it
  // after any rebuild, so it always sees the current Bullet bodies).
  void Refresh();
  // Takes the constraint out of the dynamics world; the bodies are still alive.
  void Release();

  Ref<Rigidbody> _connectedBody;
  Vector3 _anchor = Vector3::zero();
  Vector3 _axis{1, 0, 0};
  Vector3 _swingAxis{0, 1, 0};
  float _lowTwistLimit = -20;
  float _highTwistLimit = 70;
  float _swing1Limit = 40;
  float _swing2Limit = 40;
  bool _enableCollision = false;

  PhysicsWorld* _physics = nullptr;
  Ref<Rigidbody> _own;  // the body on its object, looked up again when bodies come or go there
  bool _ownKnown = false;
  std::unique_ptr<LimbJoint> _constraint;
  btRigidBody* _heldOwn = nullptr;  // the Bullet bodies the constraint was made for
  btRigidBody* _heldOther = nullptr;
  std::uint32_t _builtOwn = 0, _builtOther = 0;  // and their build counts then
  // The joint's frame in each body's frame, from the pose when the joint first saw both bodies.
  bool _posed = false;
  Vector3 _ownFramePosition, _otherFramePosition;
  Quaternion _ownFrameRotation, _otherFrameRotation;
};

}  // namespace engine
