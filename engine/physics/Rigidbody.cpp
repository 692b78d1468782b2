/*
 * Carries forces, velocities and poses between the engine's object and the Bullet body that
 * PhysicsWorld builds for it. Setters only store a value and mark the body for a rebuild;
 * ReadyForPush brings that rebuild forward when a push comes first. Reads of velocity and pose go
 * to the host or the transform while the body is carried, otherwise to its own Bullet body, with
 * zero or the transform as the fallback. Bullet keeps a body's origin at its centre of mass, so
 * object positions are shifted by _centerOfMass in both directions.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/math/Bounds.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"

namespace engine {

using bullet::FromBt;
using bullet::ToBt;

Rigidbody::Rigidbody() {
  // Room for the usual one collider as the body is made (a pool fills itself while the level
  // loads), rather than when it first joins the world mid-battle.
  _children.reserve(1);
  _parts.reserve(1);
}
Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() {
  if (auto* physics = world().GetSubsystem<PhysicsWorld>()) physics->Add(*this);
}

void Rigidbody::OnDisable() {
  if (_physics) _physics->Remove(*this);
}

void Rigidbody::ApplySettings() {
  _needsBuild = true;
  if (_physics) _physics->Invalidate(*this);
}

bool Rigidbody::ReadyForPush() {
  // False for a kinematic body and for one without a Bullet body, so the push is dropped and
  // callers need no null check of their own.
  if (!dynamic()) return false;
  // Let go since the last step, the Bullet body is still the massless kinematic one, which a
  // push would not move; it is made dynamic now rather than at the step.
  if (_needsBuild && _physics) _physics->Sync();
  return true;
}

void Rigidbody::SetMass(float mass) {
  _mass = mass;
  ApplySettings();
}
void Rigidbody::SetDrag(float drag) {
  _drag = drag;
  ApplySettings();
}
void Rigidbody::SetAngularDrag(float drag) {
  _angularDrag = drag;
  ApplySettings();
}
void Rigidbody::SetUseGravity(bool use) {
  _useGravity = use;
  ApplySettings();
}
void Rigidbody::SetIsKinematic(bool kinematic) {
  // Setting the same value again must not count as a change: the flag below makes the bodies under
  // this one look for their host again.
  if (kinematic == _isKinematic) return;
  _isKinematic = kinematic;
  _kinematicChanged = true;
  ApplySettings();
}
void Rigidbody::SetConstraints(std::uint32_t constraints) {
  _constraints = constraints;
  ApplySettings();
}

Vector3 Rigidbody::velocity() const {
  if (_host) return _host->velocity();
  return _bullet ? FromBt(_bullet->getLinearVelocity()) : Vector3::zero();
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
  // Without a Bullet body, as while carried, the new velocity is dropped, not kept for later.
  if (!_bullet) return;
  _bullet->setLinearVelocity(ToBt(velocity));
  _bullet->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
  if (_host) return _host->angularVelocity();
  return _bullet ? FromBt(_bullet->getAngularVelocity()) : Vector3::zero();
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
  if (!_bullet) return;
  _bullet->setAngularVelocity(ToBt(velocity));
  _bullet->activate(true);
}

Vector3 Rigidbody::position() const {
  if (_host) return transform().position();  // carried: its own Bullet body is out of the world
  return _bullet ? ObjectPosition(_bullet->getWorldTransform()) : transform().position();
}

Vector3 Rigidbody::worldCenterOfMass() const {
  // Bullet's origin is already the centre of mass; only a carried or unbuilt body has to work it
  // out from its object's pose.
  if (!_host && _bullet) return FromBt(_bullet->getWorldTransform().getOrigin());
  return position() + rotation() * _centerOfMass;
}

btTransform Rigidbody::BulletPose(const Vector3& position, const Quaternion& rotation) const {
  btTransform pose = ToBt(position, rotation);
  // The pose still has the object's origin when it maps the centre. An object at (2, 0, 0), turned
  // half round z, with its centre at (0, 1, 0), gets origin (2, -1, 0); ObjectPosition takes the
  // turned centre off again and returns (2, 0, 0).
  pose.setOrigin(pose(ToBt(_centerOfMass)));
  return pose;
}

Vector3 Rigidbody::ObjectPosition(const btTransform& pose) const {
  return FromBt(pose.getOrigin() - pose.getBasis() * ToBt(_centerOfMass));
}

Quaternion Rigidbody::rotation() const {
  if (_host) return transform().rotation();
  return _bullet ? FromBt(_bullet->getWorldTransform().getRotation()) : transform().rotation();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (!ReadyForPush()) return;
  const btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force:
      _bullet->applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      // Bullet divides by the mass, so multiplying first cancels it: 3 on a body of mass 2 becomes
      // a force of 6.
      _bullet->applyCentralForce(f * _mass);
      break;
    case ForceMode::Impulse:
      _bullet->applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      // Setting a velocity bypasses the linear factor that Bullet applies to forces and impulses,
      // so it is applied here to keep frozen axes still.
      _bullet->setLinearVelocity(_bullet->getLinearVelocity() + f * _bullet->getLinearFactor());
      break;
  }
  _bullet->activate(true);
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
  AddForce(rotation() * force, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (!ReadyForPush()) return;
  const btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force:
      _bullet->applyTorque(t);
      break;
    case ForceMode::Acceleration:
      // Inverting the inverse inertia gives the world inertia, which turns an angular acceleration
      // into the torque that produces it.
      _bullet->applyTorque(_bullet->getInvInertiaTensorWorld().inverse() * t);
      break;
    case ForceMode::Impulse:
      _bullet->applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      _bullet->setAngularVelocity(_bullet->getAngularVelocity() + t * _bullet->getAngularFactor());
      break;
  }
  _bullet->activate(true);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
  if (!ReadyForPush()) return;
  const btVector3 f = ToBt(force);
  // Bullet wants the arm from the centre of mass, where its origin lies; a push straight through
  // it causes no turn.
  const btVector3 arm = ToBt(position) - _bullet->getWorldTransform().getOrigin();
  switch (mode) {
    case ForceMode::Force:
      _bullet->applyForce(f, arm);
      break;
    case ForceMode::Acceleration:
      _bullet->applyForce(f * _mass, arm);
      break;
    case ForceMode::Impulse:
      _bullet->applyImpulse(f, arm);
      break;
    case ForceMode::VelocityChange:
      // The mass cancels for the straight motion only; the turn still depends on the body's
      // inertia.
      _bullet->applyImpulse(f * _mass, arm);
      break;
  }
  _bullet->activate(true);
}

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius,
                                  float upwardsModifier, ForceMode mode) {
  if (!ReadyForPush()) return;
  btVector3 min, max;
  _bullet->getAabb(min, max);
  const Vector3 closest = Bounds::FromMinMax(FromBt(min), FromBt(max)).ClosestPoint(position);
  const float distance = Vector3::Distance(closest, position);
  if (radius > 0 && distance >= radius) return;
  // With radius 10 and distance 4, a force of 500 arrives as 300. A radius of zero or less means
  // full force at any distance.
  const float falloff = radius > 0 ? 1 - distance / radius : 1;
  // The lowered centre affects only the direction; the falloff above used the real position.
  const Vector3 centre = position - Vector3{0, upwardsModifier, 0};
  Vector3 direction = (worldCenterOfMass() - centre).normalized();
  // With no direction to push along, the force would vanish, so it goes straight up.
  if (direction == Vector3::zero()) direction = Vector3::up();
  AddForce(direction * (force * falloff), mode);
}

void Rigidbody::MovePosition(const Vector3& position) {
  // Held until the physics takes it, so a later call replaces an earlier target.
  _movePosition = position;
  if (_physics) _physics->_movesPending = true;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
  _moveRotation = rotation;
  if (_physics) _physics->_movesPending = true;
}

void Rigidbody::WakeUp() {
  if (_bullet) _bullet->activate(true);
}

void Rigidbody::Sleep() {
  if (_bullet && !_isKinematic) _bullet->setActivationState(ISLAND_SLEEPING);
}

bool Rigidbody::IsSleeping() const {
  // A body without a Bullet body, such as a carried one, counts as awake.
  return _bullet && !_bullet->isActive();
}

}  // namespace engine
