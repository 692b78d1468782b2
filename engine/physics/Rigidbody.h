#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Reflect.h"

class btCollisionShape;
class btCompoundShape;
class btRigidBody;
class btTransform;

namespace engine {

class Collider;
class PhysicsWorld;

// A body moved by the physics world. Its colliders are those on its object and on children
// that have no body of their own; they make one compound shape. A dynamic body moves its
// transform after each step; a kinematic one follows its transform (or MovePosition) and
// pushes dynamic bodies out of its way. Angular velocities are in radians per second.
// A kinematic body under another kinematic body (a living soldier's limbs under the soldier)
// rides in the upper body's Bullet object as parts of its compound: one broadphase entry for
// the whole rig instead of one per limb. It stands on its own again once either turns dynamic.
class Rigidbody : public Behaviour {
  FLAGFALL_REFLECT(Rigidbody, engine::Behaviour, _mass, _drag, _angularDrag, _useGravity,
                   _isKinematic, _constraints)

 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return _mass; }
  void SetMass(float mass);
  float drag() const { return _drag; }
  void SetDrag(float drag);
  float angularDrag() const { return _angularDrag; }
  void SetAngularDrag(float drag);
  bool useGravity() const { return _useGravity; }
  void SetUseGravity(bool use);
  bool isKinematic() const { return _isKinematic; }
  void SetIsKinematic(bool kinematic);
  std::uint32_t constraints() const { return _constraints; }
  void SetConstraints(std::uint32_t constraints);

  Vector3 velocity() const;
  void SetVelocity(const Vector3& velocity);
  Vector3 angularVelocity() const;
  void SetAngularVelocity(const Vector3& velocity);
  // Where the body is in the physics world (its transform's placement between steps).
  Vector3 position() const;
  Quaternion rotation() const;
  // The middle of the body's own colliders, weighted by their volumes, in its frame, as the
  // physics world last built the body: its weight acts there, and it turns about it.
  const Vector3& centerOfMass() const { return _centerOfMass; }
  Vector3 worldCenterOfMass() const;

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vector3& force, const Vector3& position,
                          ForceMode mode = ForceMode::Force);
  // Pushes the body away from `position`: full force at the centre, none at `radius` or
  // beyond, linear in between, measured to the nearest point of the body's bounds. A positive
  // upwards modifier moves the apparent centre down by that much, so the push lifts.
  void AddExplosionForce(float force, const Vector3& position, float radius,
                         float upwardsModifier = 0, ForceMode mode = ForceMode::Force);
  // Moves the body there during the next step (a kinematic body sweeps, pushing others).
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);
  void WakeUp();
  void Sleep();
  bool IsSleeping() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class CharacterJoint;
  friend class PhysicsWorld;

  // Applies mass, damping, gravity, constraints and kinematic state to the Bullet body.
  void ApplySettings();
  bool dynamic() const { return _bullet && !_isKinematic; }
  // Whether forces reach the body, with Bullet brought up to date for it first.
  bool ReadyForPush();
  // Bullet's body sits at the centre of mass: its pose for the object at this place, and back.
  btTransform BulletPose(const Vector3& position, const Quaternion& rotation) const;
  Vector3 ObjectPosition(const btTransform& pose) const;

  float _mass = 1;
  float _drag = 0;
  float _angularDrag = 0.05f;
  bool _useGravity = true;
  bool _isKinematic = false;
  std::uint32_t _constraints = kFreezeNone;

  PhysicsWorld* _physics = nullptr;
  std::unique_ptr<btCompoundShape> _compound;
  std::unique_ptr<btCollisionShape> _empty;  // stands in while the body has no collider
  std::unique_ptr<btRigidBody> _bullet;
  // The Bullet body of the last time the body was enabled, made new in place when it is enabled
  // again; `_bullet` is null while the body is out of the world.
  std::unique_ptr<btRigidBody> _spare;
  std::vector<Collider*> _children;  // its own solid colliders
  std::vector<Collider*> _triggers;  // its own triggers, which have objects of their own
  std::size_t _listed = 0;           // its place in the physics' list of bodies
  // The topmost kinematic body above whose Bullet object carries this one's colliders, while
  // this one is kinematic too; null while it stands on its own (`_bullet` then stays out).
  Rigidbody* _host = nullptr;
  std::vector<Rigidbody*> _riders;   // the bodies this one carries
  std::vector<Collider*> _parts;     // every collider in the compound, in compound order
  std::uint32_t _placedInner = ~0u;  // its transform's inner version when its parts were placed
  std::uint32_t _riderLayers = 0;    // the layers the riders act on, for the broadphase
  std::optional<Vector3> _movePosition;
  std::optional<Quaternion> _moveRotation;
  Vector3 _stepStartVelocity;
  Vector3 _centerOfMass;
  std::uint32_t _syncedVersion = 0;
  std::uint32_t _builds = 0;  // times BuildBody set it up, so joints see a rebuild
  bool _inWorld = false;
  bool _needsBuild = true;
  bool _recheckHost = true;        // which body carries it must be found again
  bool _kinematicChanged = false;  // and so must the bodies' under it
  bool _jointed = false;           // a joint has looked at it: its rebuilds concern joints
  bool _queued = false;            // on the physics' list for the next rebuild
};

}  // namespace engine
