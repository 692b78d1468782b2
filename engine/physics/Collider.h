#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Reflect.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;

// The base of every collider. A collider joins the physics world while it is enabled and its
// object active. Without a rigid body above it, it is static; under one, it is a part of that
// body's compound shape. A trigger reports overlaps and never pushes anything.
class Collider : public Behaviour {
  FLAGFALL_REFLECT(Collider, engine::Behaviour, _isTrigger)

 public:
  ~Collider() override;

  bool isTrigger() const { return _isTrigger; }
  void SetIsTrigger(bool trigger);
  // The world-space box around the collider; empty (at the object) while it is not in the world.
  Bounds bounds() const;
  // The rigid body this collider moves with, if any.
  Rigidbody* attachedRigidbody() const { return _body; }
  // The nearest point of the collider's bounds to `position`.
  Vector3 ClosestPointOnBounds(const Vector3& position) const;

  // World-space triangles of the collider's surface, appended (indices offset past the
  // vertices already there). Round shapes come out coarse.
  virtual void AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Collider();
  // The shape at this world scale, in the collider's own frame (its centre at the origin);
  // null, with an error logged, when the collider's data cannot make one.
  virtual std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) = 0;
  // Where the shape's origin sits in the object's frame.
  virtual Vector3 shapeCenter() const { return Vector3::zero(); }
  // Meshes and heightfields never move with a body.
  virtual bool staticOnly() const { return false; }
  // A collider may answer rays itself, faster than Bullet's general path: a primitive with an
  // exact test once Bullet's broadphase found it (exactRays), or a heightfield that walks its
  // grid and never goes to Bullet at all (answersRays). Rays starting inside do not hit.
  // `direction` is unit length.
  virtual bool exactRays() const { return false; }
  virtual bool answersRays() const { return false; }
  virtual bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                       float& distance, Vector3& normal) const {
    (void)origin, (void)direction, (void)maxDistance, (void)distance, (void)normal;
    return false;
  }
  // Whether nothing of this static collider reaches into the world-space box from `min` to
  // `max`, cheaply known: a body there needs no contact test against it. False when unsure.
  virtual bool ClearOf(const Vector3& min, const Vector3& max) const {
    (void)min, (void)max;
    return false;
  }
  // The shape must be made again (a size, a centre, the data changed).
  void ShapeChanged();
  // The collider's frame in the world: its object's placement, moved by the centre.
  Matrix4x4 shapeToWorld() const;
  // Appends a coarse capsule (a sphere when halfSegment is 0) along `axis` (0 x, 1 y, 2 z).
  static void AppendRoundShape(const Matrix4x4& toWorld, float radius, float halfSegment, int axis,
                               std::vector<Vector3>& vertices, std::vector<int>& indices);

  bool _isTrigger = false;

 private:
  friend class PhysicsWorld;

  PhysicsWorld* _physics = nullptr;
  std::unique_ptr<btCollisionShape> _shape;
  std::unique_ptr<btCollisionObject> _object;  // own object: static colliders and triggers
  Rigidbody* _body = nullptr;
  int _childIndex = -1;             // place in the body's compound shape
  std::uint32_t _carriedStamp = 0;  // its place in its host's rig when last put there
  std::uint64_t _id = 0;            // order of first registration, for stable query results
  std::size_t _listed = 0;          // its place in the physics' list of colliders
  Vector3 _shapeScale = Vector3::zero();
  bool _registered = false;
  bool _needsBuild = true;
  // The data changed since `_shape` was made. A disabled collider keeps its shape otherwise, so
  // that a pooled object enabled again does not make it anew.
  bool _shapeStale = true;
  // A body joined or left above this collider: which body it belongs to must be found again.
  bool _recheckBody = false;
  bool _broken = false;  // the shape could not be made
  bool _queued = false;  // on the physics' list for the next rebuild
};

}  // namespace engine
