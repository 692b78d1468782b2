#include "engine/physics/CharacterJoint.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <numbers>

#include "engine/physics/BulletMath.h"
#include "engine/physics/LimbJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"

namespace engine {

using bullet::FromBt;
using bullet::ToBt;

namespace {

float Radians(float degrees) {
  return degrees * std::numbers::pi_v<float> / 180;
}

// The joint's frame in its object's frame: x along the twist axis, y along the swing axis made
// square to it, z the third axis. Degenerate axes fall back to any square frame.
btMatrix3x3 JointBasis(const Vector3& axis, const Vector3& swingAxis) {
  btVector3 x = ToBt(axis);
  if (x.length2() < 1e-12f) x = btVector3(1, 0, 0);
  x.normalize();
  btVector3 y = ToBt(swingAxis);
  y -= x * x.dot(y);
  if (y.length2() < 1e-12f) {
    btVector3 z;
    btPlaneSpace1(x, y, z);
  }
  y.normalize();
  const btVector3 z = x.cross(y);
  return btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
}

Rigidbody* OwnBody(const CharacterJoint& joint) {
  return joint.gameObject().GetComponent<Rigidbody>();
}

}  // namespace

CharacterJoint::CharacterJoint() = default;

CharacterJoint::~CharacterJoint() {
  if (_physics) _physics->Remove(*this);
}

void CharacterJoint::OnEnable() {
  if (auto* physics = world().GetSubsystem<PhysicsWorld>()) physics->Add(*this);
}

void CharacterJoint::OnDisable() {
  if (_physics) _physics->Remove(*this);
}

void CharacterJoint::Changed() {
  _posed = false;
  if (!_physics) return;
  Release();
  _physics->_jointsDirty = true;
  _physics->Invalidate();
}

void CharacterJoint::SetConnectedBody(Rigidbody* body) {
  _connectedBody = body;
  Changed();
}
void CharacterJoint::SetAnchor(const Vector3& anchor) {
  _anchor = anchor;
  Changed();
}
void CharacterJoint::SetAxis(const Vector3& axis) {
  _axis = axis;
  Changed();
}
void CharacterJoint::SetSwingAxis(const Vector3& axis) {
  _swingAxis = axis;
  Changed();
}
void CharacterJoint::SetTwistLimits(float low, float high) {
  _lowTwistLimit = low;
  _highTwistLimit = high;
  Changed();
}
void CharacterJoint::SetSwingLimits(float swing1, float swing2) {
  _swing1Limit = swing1;
  _swing2Limit = swing2;
  Changed();
}
void CharacterJoint::SetEnableCollision(bool enable) {
  _enableCollision = enable;
  Changed();
}

void CharacterJoint::Pose() {
  Rigidbody* own = OwnBody(*this);
  Rigidbody* other = _connectedBody.get();
  if (!own || !other || own == other) return;
  // Bodies sit at their objects' origins, unscaled; the anchor is a point of the scaled object.
  const Transform& t = transform();
  const btTransform ownPose = ToBt(t.position(), t.rotation());
  const btTransform otherPose = ToBt(other->transform().position(), other->transform().rotation());
  const btVector3 anchor = ownPose.invXform(ToBt(t.TransformPoint(_anchor)));
  const btTransform inOwn(JointBasis(_axis, _swingAxis), anchor);
  const btTransform inOther = otherPose.inverse() * ownPose * inOwn;
  _ownFramePosition = FromBt(inOwn.getOrigin());
  _ownFrameRotation = FromBt(inOwn.getRotation());
  _otherFramePosition = FromBt(inOther.getOrigin());
  _otherFrameRotation = FromBt(inOther.getRotation());
  _posed = true;
}

void CharacterJoint::Refresh() {
  if (!_ownKnown) {
    _own = OwnBody(*this);
    _ownKnown = true;
  }
  Rigidbody* own = _own.get();
  Rigidbody* other = _connectedBody.get();
  if (own) own->_jointed = true;
  if (other) other->_jointed = true;
  const bool present =
      own && other && own != other && own->_physics == _physics && other->_physics == _physics;
  if (present && !_posed) Pose();
  const bool ready = present && _posed && own->_inWorld && other->_inWorld && !own->_isKinematic &&
                     !other->_isKinematic;
  // A rebuilt body was taken out of Bullet's world and put back with new mass and shape; the
  // constraint is made again for it rather than trusted to have followed.
  if (_constraint &&
      !(ready && _heldOwn == own->_bullet.get() && _heldOther == other->_bullet.get() &&
        _builtOwn == own->_builds && _builtOther == other->_builds))
    Release();
  if (!ready || _constraint) return;

  // Bullet's bodies sit at their centres of mass, not at their objects' origins.
  const btTransform inOwn(ToBt(_ownFrameRotation), ToBt(_ownFramePosition - own->_centerOfMass));
  const btTransform inOther(ToBt(_otherFrameRotation),
                            ToBt(_otherFramePosition - other->_centerOfMass));
  // In this order the joint's angles are this body's turn relative to the connected one.
  // The middle Euler angle (about y here) is only stable short of a quarter turn.
  const float low = std::clamp(std::min(_lowTwistLimit, _highTwistLimit), -177.0f, 177.0f);
  const float high = std::clamp(std::max(_lowTwistLimit, _highTwistLimit), -177.0f, 177.0f);
  const float swing1 = std::clamp(_swing1Limit, 0.0f, 89.0f);
  const float swing2 = std::clamp(_swing2Limit, 0.0f, 177.0f);
  _constraint = std::make_unique<LimbJoint>(
      *own->_bullet, *other->_bullet, inOwn, inOther,
      btVector3(Radians(low), -Radians(swing1), -Radians(swing2)),
      btVector3(Radians(high), Radians(swing1), Radians(swing2)), _physics->_lastStep);
  _physics->_dynamics->addConstraint(_constraint.get(), !_enableCollision);
  _heldOwn = own->_bullet.get();
  _heldOther = other->_bullet.get();
  _builtOwn = own->_builds;
  _builtOther = other->_builds;
  PhysicsWorld::SetRestBehaviour(*_heldOwn, true);
  PhysicsWorld::SetRestBehaviour(*_heldOther, true);
  _heldOwn->activate(true);
  _heldOther->activate(true);
}

void CharacterJoint::Release() {
  if (!_constraint) return;
  if (_physics) _physics->_dynamics->removeConstraint(_constraint.get());
  _constraint.reset();
  _heldOwn = _heldOther = nullptr;
}

}  // namespace engine
