#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/CallbackMask.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Subsystem.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btConstraintSolver;
class btConvexShape;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;
class btSphereShape;
class btCollisionShape;
class btRigidBody;

namespace engine {

class Behaviour;
class CharacterJoint;
class Component;
class Collider;
class GameObject;
class RayWalk;
class Rigidbody;
class Transform;
class World;

// The physics of one World, over Bullet: the bodies, colliders and joints that are enabled, the
// fixed step (run after FixedUpdate) with its trigger and collision callbacks, and the queries.
// Which layers meet is the world's layer matrix.
class PhysicsWorld : public Subsystem {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Vector3 gravity() const { return _gravity; }
  void SetGravity(const Vector3& gravity);

  // Moved transforms go to their bodies, Bullet steps by exactly deltaTime, dynamic bodies
  // move their transforms, then the callbacks run.
  void FixedStep(float deltaTime) override;

  // --- queries; directions need not be unit length
  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
               std::uint32_t layerMask = kAllLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
               std::uint32_t layerMask = kAllLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
  // Every collider along the ray, nearest first; returns how many.
  std::size_t RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                         std::vector<RaycastHit>& hits, std::uint32_t layerMask = kAllLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
  // The first collider a moving sphere (or capsule between two cap centres) meets.
  bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                  float maxDistance, std::uint32_t layerMask = kAllLayers,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
  bool CapsuleCast(const Vector3& point1, const Vector3& point2, float radius,
                   const Vector3& direction, RaycastHit& hit, float maxDistance,
                   std::uint32_t layerMask = kAllLayers,
                   QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
  // The colliders touching the sphere, in the order they first joined the world.
  std::size_t OverlapSphere(const Vector3& position, float radius, std::vector<Collider*>& results,
                            std::uint32_t layerMask = kAllLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);

  // The box round every solid collider that belongs to no body: the ground, the buildings and
  // the props standing in the map, as the physics last saw them. Nothing when there are none.
  std::optional<Bounds> StaticBounds();

  // Stops (or restarts) contacts between the two colliders' bodies; for a body carried in a
  // rig, between the whole rig and the other.
  void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
  bool GetIgnoreCollision(const Collider& a, const Collider& b) const;

  // World-space triangles of every enabled solid collider on the layers of the mask (for
  // baking navigation meshes); appended after what the vectors hold.
  void CollectGeometry(std::uint32_t layerMask, std::vector<Vector3>& vertices,
                       std::vector<int>& indices) const;

  std::size_t colliderCount() const { return _colliders.size(); }
  std::size_t bodyCount() const { return _bodies.size(); }
  std::size_t jointCount() const { return _joints.size(); }

  // --- for the components
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  void Add(CharacterJoint& joint);
  void Remove(CharacterJoint& joint);
  // The collider's shape or the body's setup must be made again before the next use.
  void Invalidate(Collider& collider) { Queue(collider); }
  void Invalidate(Rigidbody& body) { Queue(body); }
  // A joint changed: every joint looks again before the next use.
  void Invalidate() { _structureDirty = true; }
  // Brings Bullet up to date with components and transforms (queries do it themselves).
  void Sync();

 private:
  friend class CharacterJoint;
  friend class Rigidbody;

  struct PairKey {
    std::uint64_t a, b;
    auto operator<=>(const PairKey&) const = default;
  };
  struct Pair {
    Ref<Collider> a, b;  // a joined first
    bool trigger = false;
    bool touching = false;
    bool wasTouching = false;
    bool aEntered = false, bEntered = false;  // only a side that heard Enter hears Exit
    Vector3 relativeVelocity;                 // of b seen from a
    std::vector<ContactPoint> contacts;       // as a sees them
  };
  using PairNode = std::map<PairKey, Pair>::node_type;
  enum class Phase { Enter, Stay, Exit };
  struct Event {
    PairKey key;
    Phase phase;
  };
  struct Dispatcher;
  struct Filter;
  struct RayCallback;
  struct SweepCallback;
  struct OverlapCallback;

  void Rebuild();
  void BuildCollider(Collider& collider);
  void BuildBody(Rigidbody& body);
  void DetachCollider(Collider& collider);
  void RemoveObject(Collider& collider);
  void SyncTransforms(bool stepping);
  void WriteBackTransforms();
  void GatherContacts();
  void DeliverEvents();
  void Deliver(Pair& pair, Phase phase, bool toA);
  void Notify(GameObject& object, CallbackMask bit, Phase phase, bool trigger,
              const Ref<Collider>& other, const Collision* collision);
  // The callback a phase of a contact or a trigger calls, and whether `object` has it.
  static CallbackMask CallbackBit(Phase phase, bool trigger);
  static bool Takes(const Component& component, CallbackMask bit);
  static bool Listens(const GameObject& object, CallbackMask bit);
  // Whether the collider's object, or its body's, has one of the callbacks.
  static bool Heard(const Collider& collider, CallbackMask bits);
  void EndContacts(Collider& collider);
  // Keeps an ended pair's node (and its contacts' room) for a pair that begins later.
  void RecyclePair(PairNode node);
  Rigidbody* FindBodyFor(const Collider& collider) const;
  // The body whose Bullet object carries `body`'s colliders, or null for its own.
  Rigidbody* HostFor(const Rigidbody& body) const;
  void Rehost(Rigidbody& body, Rigidbody* host);
  // Puts the collider or body on the list the next rebuild looks at, once, if it is registered
  // here; returns it for the flag to be raised.
  Collider& Queue(Collider& collider);
  Rigidbody& Queue(Rigidbody& body);
  // Takes it off that list as it leaves.
  void Dequeue(Collider& collider);
  void Dequeue(Rigidbody& body);
  // Marks `body` and every body under it to have their carrier found again.
  void RecheckHostsFrom(Rigidbody& body);
  // The body whose Bullet object holds `body`'s colliders: its carrier, or itself.
  static Rigidbody& Carrier(Rigidbody& body);
  // The speeds below which `body` is at rest and may sleep, and how it resists rolling.
  static void SetRestBehaviour(btRigidBody& body, bool jointed);
  // Appends `item` to `list` / takes it out, putting the last one in its place.
  template <typename T>
  static void Enlist(std::vector<T*>& list, T& item);
  template <typename T>
  static void Delist(std::vector<T*>& list, T& item);
  // Empties `body`'s compound and takes it out of the world until it is built again.
  void TakeOut(Rigidbody& body);
  // Joints on `object` look up the body they hold again, as one came or went there.
  void ForgetJointBodies(const GameObject& object);
  // Places the carried bodies' parts where their transforms are now; true if any moved.
  bool PlaceParts(Rigidbody& carrier);
  // The layer a collider acts on: its body's, as a body's colliders act as one.
  static int ActingLayer(const Collider& collider);
  // Bullet's test for two parts of compound shapes.
  static bool PartsMeet(const btCollisionShape* a, const btCollisionShape* b);
  // The collider a query or contact met: the object's own, or the compound's child.
  Collider* Resolve(const btCollisionObject* object, int childIndex) const;
  bool Accepts(const Collider& collider, std::uint32_t mask, QueryTriggerInteraction t) const;
  bool Sweep(const btConvexShape& shape, const Vector3& from, const Vector3& direction,
             float maxDistance, RaycastHit& hit, std::uint32_t mask, QueryTriggerInteraction t);
  bool SweepFrom(const btConvexShape& shape, const Vector3& from, const Quaternion& rotation,
                 const Vector3& dir, float length, RaycastHit& hit, std::uint32_t mask,
                 QueryTriggerInteraction t);
  void FillHit(RaycastHit& hit, Collider& collider, const Vector3& point, const Vector3& normal,
               float distance) const;
  // Bullet's ray test for the nearest hit only, walking no further than the nearest hit found.
  void NearestRayTest(const Vector3& origin, const Vector3& dir, float length,
                      RayCallback& callback);
  btCollisionObject* ObjectOf(const Collider& collider) const;

  World& _world;
  Vector3 _gravity{0, -9.81f, 0};
  std::unique_ptr<btCollisionConfiguration> _configuration;
  std::unique_ptr<btCollisionDispatcher> _dispatcher;
  std::unique_ptr<btBroadphaseInterface> _broadphase;
  std::unique_ptr<btConstraintSolver> _solver;
  struct Dynamics;
  std::unique_ptr<btDiscreteDynamicsWorld> _dynamics;
  std::unique_ptr<btOverlapFilterCallback> _filter;
  std::unique_ptr<btSphereShape> _querySphere;
  std::unique_ptr<btCollisionObject> _queryObject;
  std::unique_ptr<RayWalk> _rayWalk;

  // Registered. Each knows its place in the list: a pooled bullet comes and goes with every
  // shot, and a soldier's dozens of parts with every death, at a cost that must not grow with
  // the battle.
  std::vector<Collider*> _colliders;
  std::uint64_t _syncedChanges = ~std::uint64_t{0};  // Transform::changeCount() at the last sync
  bool _movesPending = false;                        // a MovePosition or MoveRotation waits
  std::vector<Collider*> _subtree;                   // scratch of Add(Rigidbody)
  std::vector<Rigidbody*> _subtreeBodies;            // the same for bodies
  std::vector<Rigidbody*> _bodies;                   // registered, as the colliders are
  // What has a flag for the next rebuild raised: a soldier coming or going must not cost a walk
  // over every body and collider of the battle.
  std::vector<Collider*> _queuedColliders;
  std::vector<Rigidbody*> _queuedBodies;
  struct Write {
    int depth;  // how many transforms are above the body's
    Rigidbody* body;
  };
  std::vector<Write> _writes;  // scratch of WriteBackTransforms
  std::vector<CharacterJoint*> _joints;
  std::vector<Collider*> _rayColliders;  // in the world and answering rays themselves
  struct Watch {
    Collider* collider;
    const Transform* transform;
    std::uint32_t version;
  };
  std::vector<Watch> _watched;  // colliders with their own object, and where they were
  std::optional<Bounds> _staticBounds;
  bool _staticBoundsStale = true;  // a solid collider of no body came, went or moved
  std::uint64_t _nextColliderId = 1;
  bool _structureDirty = false;
  bool _jointsDirty = false;  // a joint came or changed: every joint looks again
  float _lastStep = 0.02f;

  std::map<PairKey, Pair> _pairs;
  // Nodes of ended pairs, kept with their contact lists for the next pairs that begin: bullets
  // start and end contacts all the time.
  std::vector<PairNode> _freePairs;
  // Pairs that EndContacts took out and still owes their exits; a stack, as a callback may end
  // contacts of another collider inside it.
  std::vector<PairNode> _ending;
  std::vector<Event> _events;
  std::set<PairKey> _ignored;
  // Scratch lists, one per nesting depth (a callback may end contacts and so call back in).
  std::vector<std::unique_ptr<std::vector<Ref<Behaviour>>>> _receivers;
  std::vector<std::unique_ptr<Collision>> _collisions;
  std::size_t _depth = 0;
  std::vector<Collider*> _broken;
};

}  // namespace engine
