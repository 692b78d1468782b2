#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btAabbUtil2.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>

#include "engine/physics/BulletMath.h"
#include "engine/physics/CapsuleBoxAlgorithm.h"
#include "engine/physics/CapsuleTriangleAlgorithm.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LaneSolver.h"
#include "engine/physics/RayWalk.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"

namespace engine {

using bullet::FromBt;
using bullet::ToBt;

namespace {

// What a Bullet object's user index says its user pointer is.
constexpr int kColliderObject = 1;
constexpr int kBodyObject = 2;
// Points closer than this count as touching; Bullet keeps points a little apart, too.
constexpr float kTouchDistance = 0.01f;
// Bullet loses precision far away; an "infinite" query stops here.
constexpr float kMaxQueryDistance = 100000.0f;

Vector3 Direction(const Vector3& direction) {
  return direction.normalized();
}

void RemoveChildShapes(btCompoundShape& compound) {
  while (compound.getNumChildShapes() > 0)
    compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
}

float QueryDistance(float maxDistance) {
  return std::isfinite(maxDistance) ? std::min(maxDistance, kMaxQueryDistance) : kMaxQueryDistance;
}

std::uint32_t LayerBit(int layer) {
  return layer >= 0 && layer < Layers::kCount ? 1u << layer : 0;
}

// A hit's normal in world space, as Bullet reports it in either space.
btVector3 WorldNormal(const btCollisionObject& object, const btVector3& normal, bool inWorld) {
  return inWorld ? normal : object.getWorldTransform().getBasis() * normal;
}

// Changes whenever `part` moves relative to `rig`, one of its ancestors: the local versions of
// the transforms in between only ever go up.
std::uint32_t PlaceInRig(const Transform& part, const Transform& rig) {
  std::uint32_t stamp = 0;
  for (const Transform* t = &part; t && t != &rig; t = t->parent())
    stamp += t->localVersion();
  return stamp;
}

// A solid's volume, by which it weighs in its body's centre of mass.
btScalar Volume(const btCollisionShape& shape) {
  constexpr btScalar kPi = SIMD_PI;
  switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE: {
      const btScalar r = static_cast<const btSphereShape&>(shape).getRadius();
      return 4 * kPi / 3 * r * r * r;
    }
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
      return 8 * h.x() * h.y() * h.z();
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      const btScalar r = capsule.getRadius();
      return kPi * r * r * (2 * capsule.getHalfHeight() + 4 * r / 3);
    }
    default: {
      btVector3 min, max;
      shape.getAabb(btTransform::getIdentity(), min, max);
      const btVector3 size = max - min;
      return size.x() * size.y() * size.z();
    }
  }
}

// Whether any layer of one set collides with any of the other.
bool LayersMeet(const Layers& layers, std::uint32_t a, std::uint32_t b) {
  for (std::uint32_t ra = a; ra; ra &= ra - 1)
    for (std::uint32_t rb = b; rb; rb &= rb - 1)
      if (layers.Collides(std::countr_zero(ra), std::countr_zero(rb))) return true;
  return false;
}

// Bullet joins bodies into one island wherever their broadphase boxes overlap, and an island
// sleeps only when all of it is at rest. Boxes run well ahead of motion, so a corpse settled on
// the ground stayed joined to the next corpse or a passing bullet and never slept. Here only
// bodies that touch (a manifold with points) share an island; joints join theirs as before.
struct TouchingIslands : btSimulationIslandManager {
  void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override {
    int index = 0;
    btCollisionObjectArray& objects = world->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
      btCollisionObject& object = *objects[i];
      if (!object.isStaticOrKinematicObject()) object.setIslandTag(index++);
      object.setCompanionId(-1);
      object.setHitFraction(1);
    }
    initUnionFind(index);
    for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
      const btPersistentManifold& manifold = *dispatcher->getManifoldByIndexInternal(i);
      if (manifold.getNumContacts() == 0) continue;
      const btCollisionObject& a = *manifold.getBody0();
      const btCollisionObject& b = *manifold.getBody1();
      if (a.mergesSimulationIslands() && b.mergesSimulationIslands())
        getUnionFind().unite(a.getIslandTag(), b.getIslandTag());
    }
  }
};

// The radius of a body that is one small sphere (a bullet, a grenade): 0 for anything else.
btScalar SmallBallRadius(const btCollisionObject& body) {
  constexpr btScalar kRayRadius = 0.25f;
  const btCollisionShape* shape = body.getCollisionShape();
  if (shape->getShapeType() != SPHERE_SHAPE_PROXYTYPE) return 0;
  const btScalar radius = static_cast<const btSphereShape*>(shape)->getRadius();
  return radius <= kRayRadius ? radius : 0;
}

}  // namespace

// Continuous collision, once per step as the bodies move. Bullet also sweeps fast bodies a
// second time beforehand to make speculative contacts, which doubles the cost of every bullet
// in flight and adds nothing for bodies that stop at their first contact. A small ball (a
// bullet) first looks along its path with a ray, which walks the terrain's grid; only when the
// ray meets something is the ball swept as a sphere, which is cast against every triangle under
// its path. The sweep is ours rather than Bullet's so that it skips the parts of a carried rig
// the mover does not act on (a bullet passes a soldier's capsule to reach the limbs).
struct PhysicsWorld::Dynamics : btDiscreteDynamicsWorld {
  Dynamics(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
           btCollisionConfiguration* configuration)
      : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {
    // Made as Bullet makes its own, which it frees the same way.
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
    m_islandManager = new (btAlignedAlloc(sizeof(TouchingIslands), 16)) TouchingIslands;
  }

  const PhysicsWorld* physics = nullptr;

  void createPredictiveContacts(btScalar) override {}

  // Bullet damps and looks ahead for every dynamic body, asleep or not; a sleeping body has no
  // speed to lose and goes nowhere, and most of a battle's limbs lie asleep on the ground.
  void predictUnconstraintMotion(btScalar timeStep) override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody& body = *m_nonStaticRigidBodies[i];
      if (body.isStaticOrKinematicObject() || !body.isActive()) continue;
      body.applyDamping(timeStep);
      body.predictIntegratedTransform(timeStep, body.getInterpolationWorldTransform());
    }
  }

  // Bullet's own pass over the islands, but for how it finds an island's joints: Bullet walks
  // the whole sorted list twice for every island awake, and every bullet in flight is an island
  // of its own; with a few hundred joints of the corpses about, that walk alone cost a tenth of
  // the solver. The solver gets the same groups in the same order.
  void solveConstraints(btContactSolverInfo& info) override {
    m_sortedConstraints.resize(m_constraints.size());
    for (int i = 0; i < m_constraints.size(); ++i)
      m_sortedConstraints[i] = m_constraints[i];
    m_sortedConstraints.quickSort([](const btTypedConstraint* a, const btTypedConstraint* b) {
      return Island(a) < Island(b);
    });
    _islands.Start(*m_constraintSolver, *getDispatcher(), info, getDebugDrawer(),
                   m_sortedConstraints);
    m_constraintSolver->prepareSolve(getNumCollisionObjects(), getDispatcher()->getNumManifolds());
    m_islandManager->buildAndProcessIslands(getDispatcher(), this, &_islands);
    _islands.Solve();
    m_constraintSolver->allSolved(info, getDebugDrawer());
  }

  void integrateTransforms(btScalar timeStep) override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody& body = *m_nonStaticRigidBodies[i];
      body.setHitFraction(1);
      if (!body.isActive() || body.isStaticOrKinematicObject()) continue;
      btTransform predicted;
      body.predictIntegratedTransform(timeStep, predicted);
      const btVector3 motion = predicted.getOrigin() - body.getWorldTransform().getOrigin();
      const bool fast = getDispatchInfo().m_useContinuous &&
                        body.getCcdSquareMotionThreshold() > 0 &&
                        body.getCcdSquareMotionThreshold() < motion.length2();
      if (fast && body.getCollisionShape()->isConvex()) {
        const btScalar fraction = SmallBallRadius(body) > 0 ? RayFraction(body, predicted)
                                                            : SweepFraction(body, predicted);
        if (fraction < 1) {
          body.setHitFraction(fraction);
          body.predictIntegratedTransform(timeStep * fraction, predicted);
          body.setHitFraction(0);
        }
      }
      body.proceedToTransform(predicted);
    }
  }

 private:
  // What the mover may meet: other solid objects through the contacts' filter, and of those
  // only the parts it acts on.
  struct Candidates {
    const PhysicsWorld& physics;
    btRigidBody& mover;
    btOverlapFilterCallback* filter;

    bool Object(const btBroadphaseProxy* proxy) const {
      const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (other == &mover || !other->hasContactResponse()) return false;
      return !filter || filter->needBroadphaseCollision(mover.getBroadphaseHandle(),
                                                        const_cast<btBroadphaseProxy*>(proxy));
    }
    bool Part(const btCollisionObject* other, const btCollisionWorld::LocalShapeInfo* info) const {
      if (other->getUserIndex() != kBodyObject) return true;
      const Collider* part = physics.Resolve(other, info ? info->m_triangleIndex : -1);
      const auto* self = static_cast<const Rigidbody*>(mover.getUserPointer());
      return !part ||
             physics._world.layers().Collides(self->gameObject().layer(), ActingLayer(*part));
    }
  };

  struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const Candidates& candidates, const btVector3& from, const btVector3& to)
        : ClosestRayResultCallback(from, to), _candidates(candidates) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return _candidates.Object(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
      if (!_candidates.Part(r.m_collisionObject, r.m_localShapeInfo)) return m_closestHitFraction;
      const btVector3 normal = WorldNormal(*r.m_collisionObject, r.m_hitNormalLocal, normalInWorld);
      // A surface the ball is leaving (or starts inside) does not stop it.
      if (normal.dot(m_rayToWorld - m_rayFromWorld) >= 0) return m_closestHitFraction;
      return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
    const Candidates& _candidates;
  };

  // A body already touching what it sweeps against is swept against it too: a contact at one
  // end does not stop a limb flying end first, which turned on that end and passed on through.
  struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const Candidates& candidates, const btVector3& from, const btVector3& to,
                  btScalar allowedPenetration)
        : ClosestConvexResultCallback(from, to),
          _candidates(candidates),
          _allowedPenetration(allowedPenetration) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return _candidates.Object(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
      if (!_candidates.Part(r.m_hitCollisionObject, r.m_localShapeInfo)) return 1;
      const btVector3 normal =
          WorldNormal(*r.m_hitCollisionObject, r.m_hitNormalLocal, normalInWorld);
      // Moving away from the surface (or along it, as a limb sliding on the ground): no time of
      // impact.
      if (normal.dot(m_convexToWorld - m_convexFromWorld) >= -_allowedPenetration) return 1;
      return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
    }
    const Candidates& _candidates;
    btScalar _allowedPenetration;
  };

  Candidates CandidatesFor(btRigidBody& body) {
    return {*physics, body, getPairCache()->getOverlapFilterCallback()};
  }

  // How far along its step a small ball may go: a ray along its path, a diameter beyond either
  // end, stops it where its front meets the first thing in the way. Against a ball this small
  // the ray agrees with a sphere cast to within its radius, at a fraction of the cost (a cast
  // walks every triangle of the terrain under the path).
  btScalar RayFraction(btRigidBody& body, const btTransform& predicted);

  // How far along its step a fast convex body may go: its shape cast from where it is, without
  // its turn during the step.
  btScalar SweepFraction(btRigidBody& body, const btTransform& predicted);

  static const btDbvtVolume& Leaf(const btCollisionObject& object) {
    return static_cast<const btDbvtProxy*>(object.getBroadphaseHandle())->leaf->volume;
  }

  // A fast body's path inside its broadphase box can meet only the objects the box is paired
  // with: calls `visit(other)` for each of those at this step's dispatch. False, calling none,
  // when the path leaves the box (the solver sent the body off the path the box foresaw).
  template <class Visit>
  bool VisitPairs(const btCollisionObject& body, const btDbvtVolume& path, Visit&& visit) const;

  // A joint's island is its first body's, or the second's when the first is static.
  static int Island(const btTypedConstraint* joint) {
    const int a = joint->getRigidBodyA().getIslandTag();
    return a >= 0 ? a : joint->getRigidBodyB().getIslandTag();
  }

  // Gathers small islands into one solver call until they hold enough work, as Bullet does.
  struct Islands : btSimulationIslandManager::IslandCallback {
    void Start(btConstraintSolver& solver, btDispatcher& dispatcher, btContactSolverInfo& info,
               btIDebugDraw* draw, btAlignedObjectArray<btTypedConstraint*>& sorted) {
      _solver = &solver;
      _dispatcher = &dispatcher;
      _info = &info;
      _draw = draw;
      _joints = sorted.size() ? &sorted[0] : nullptr;
      _jointCount = sorted.size();
      _bodies.resize(0);
      _manifolds.resize(0);
      _batch.resize(0);
    }

    void processIsland(btCollisionObject** islandBodies, int bodyCount,
                       btPersistentManifold** islandManifolds, int manifoldCount,
                       int island) override {
      if (island < 0) {
        _solver->solveGroup(islandBodies, bodyCount, islandManifolds, manifoldCount, _joints,
                            _jointCount, *_info, _draw, _dispatcher);
        return;
      }
      btTypedConstraint** const end = _joints + _jointCount;
      btTypedConstraint** const first = std::lower_bound(
          _joints, end, island, [](const btTypedConstraint* j, int id) { return Island(j) < id; });
      btTypedConstraint** last = first;
      while (last != end && Island(*last) == island)
        ++last;
      const int count = static_cast<int>(last - first);
      if (_info->m_minimumSolverBatchSize <= 1) {
        _solver->solveGroup(islandBodies, bodyCount, islandManifolds, manifoldCount,
                            count ? first : nullptr, count, *_info, _draw, _dispatcher);
        return;
      }
      for (int i = 0; i < bodyCount; ++i)
        _bodies.push_back(islandBodies[i]);
      for (int i = 0; i < manifoldCount; ++i)
        _manifolds.push_back(islandManifolds[i]);
      for (btTypedConstraint** j = first; j != last; ++j)
        _batch.push_back(*j);
      if (_batch.size() + _manifolds.size() > _info->m_minimumSolverBatchSize) Solve();
    }

    void Solve() {
      _solver->solveGroup(_bodies.size() ? &_bodies[0] : nullptr, _bodies.size(),
                          _manifolds.size() ? &_manifolds[0] : nullptr, _manifolds.size(),
                          _batch.size() ? &_batch[0] : nullptr, _batch.size(), *_info, _draw,
                          _dispatcher);
      _bodies.resize(0);
      _manifolds.resize(0);
      _batch.resize(0);
    }

    btConstraintSolver* _solver = nullptr;
    btDispatcher* _dispatcher = nullptr;
    btContactSolverInfo* _info = nullptr;
    btIDebugDraw* _draw = nullptr;
    btTypedConstraint** _joints = nullptr;
    int _jointCount = 0;
    btAlignedObjectArray<btCollisionObject*> _bodies;
    btAlignedObjectArray<btPersistentManifold*> _manifolds;
    btAlignedObjectArray<btTypedConstraint*> _batch;
  };

  Islands _islands;
};

// Bullet's dispatcher, but for pairs that cannot touch. The broadphase pairs objects by boxes
// stretched ahead of their motion (and lets pairs go a few steps late), so many pairs of a
// battle (a rig and a corpse's limb, a bullet and a wall) have boxes that are apart; Bullet
// would still test them, a compound part by part, to find nothing. A pair met before whose boxes,
// as updated for this step, are apart is left alone when that would change nothing: it holds no
// contact point, and a compound's pair no manifold at all (Bullet would let go of those).
struct PhysicsWorld::Dispatcher : btCollisionDispatcher {
  explicit Dispatcher(btCollisionConfiguration* configuration)
      : btCollisionDispatcher(configuration) {
    setNearCallback(&Dispatcher::Near);
    registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &_capsuleBox);
    registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &_boxCapsule);
    registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, TRIANGLE_SHAPE_PROXYTYPE,
                                &_capsuleTriangle);
    registerCollisionCreateFunc(TRIANGLE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE,
                                &_triangleCapsule);
    // Room for a busy battle's bullets and limbs from the start, rather than grown during it.
    constexpr std::size_t kMoverPairRoom = 2048;
    _moverPairs.reserve(kMoverPairRoom);
  }

  // A fast body's path (a small ball's ray, another body's sweep) needs only the objects its
  // broadphase box meets, which the pairs already name; a walk of the whole broadphase per
  // bullet in flight cost nearly a tenth of a battle's frame.
  struct MoverPair {
    const btCollisionObject* mover;
    btCollisionObject* other;
    std::size_t dispatched;  // its place in the dispatch, which the pair cache's order fixes
    // Sorted by mover, so that a mover's pairs lie together.
    static bool ByMover(const MoverPair& x, const MoverPair& y) { return x.mover < y.mover; }
    // A mover's pairs keep the order of the dispatch: where objects lie in memory must not
    // decide which of two surfaces at the same distance a fast body meets first.
    static bool InDispatchOrder(const MoverPair& x, const MoverPair& y) {
      return x.mover != y.mover ? x.mover < y.mover : x.dispatched < y.dispatched;
    }
  };

  void dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                 btDispatcher* dispatcher) override {
    _moverPairs.clear();
    btCollisionDispatcher::dispatchAllCollisionPairs(pairs, info, dispatcher);
    std::sort(_moverPairs.begin(), _moverPairs.end(), &MoverPair::InDispatchOrder);
  }

  // The objects paired with `mover` at this step's dispatch.
  std::pair<const MoverPair*, const MoverPair*> PairsOf(const btCollisionObject& mover) const {
    const auto range = std::equal_range(_moverPairs.begin(), _moverPairs.end(),
                                        MoverPair{&mover, nullptr, 0}, &MoverPair::ByMover);
    return {std::to_address(range.first), std::to_address(range.second)};
  }

  static void Near(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                   const btDispatcherInfo& info) {
    const btBroadphaseProxy& a = *pair.m_pProxy0;
    const btBroadphaseProxy& b = *pair.m_pProxy1;
    static_cast<Dispatcher&>(dispatcher).NoteMovers(a, b);
    if (pair.m_algorithm &&
        (!TestAabbAgainstAabb2(a.m_aabbMin, a.m_aabbMax, b.m_aabbMin, b.m_aabbMax) ||
         ClearOfGround(a, b)) &&
        static_cast<Dispatcher&>(dispatcher).Idle(pair))
      return;
    defaultNearCallback(pair, dispatcher, info);
  }

  // A terrain's box holds everything over it up to its highest hill, so every bullet in flight
  // and every falling limb is paired with it; the heightfield then tests the triangles under the
  // body's box, for a bullet metres above the grass as for a limb on it.
  static bool ClearOfGround(const btBroadphaseProxy& a, const btBroadphaseProxy& b) {
    const auto* objectA = static_cast<const btCollisionObject*>(a.m_clientObject);
    const auto* objectB = static_cast<const btCollisionObject*>(b.m_clientObject);
    // Only a concave shape's test, triangle by triangle, is worth sparing.
    const auto ground = [](const btCollisionObject& object) -> const Collider* {
      if (!object.isStaticObject() || object.getUserIndex() != kColliderObject ||
          !object.getCollisionShape()->isConcave())
        return nullptr;
      return static_cast<const Collider*>(object.getUserPointer());
    };
    const Collider* collider = ground(*objectA);
    const btCollisionObject* body = objectB;
    if (!collider) {
      collider = ground(*objectB);
      body = objectA;
    }
    if (!collider) return false;
    // Room for the distance at which Bullet keeps contact points.
    constexpr btScalar kRoom = 0.1f;
    btVector3 min, max;
    body->getCollisionShape()->getAabb(body->getWorldTransform(), min, max);
    const btVector3 room(kRoom, kRoom, kRoom);
    return collider->ClearOf(FromBt(min - room), FromBt(max + room));
  }

  bool Idle(const btBroadphasePair& pair) {
    const auto compound = [](const btBroadphaseProxy* proxy) {
      return static_cast<const btCollisionObject*>(proxy->m_clientObject)
          ->getCollisionShape()
          ->isCompound();
    };
    const bool compound0 = compound(pair.m_pProxy0), compound1 = compound(pair.m_pProxy1);
    _manifolds.resize(0);
    pair.m_algorithm->getAllContactManifolds(_manifolds);
    // Two compounds without part trees go through the one-compound algorithm, whose parts
    // Bullet's two-compound algorithm does not list.
    if (compound0 && compound1)
      static_cast<btCompoundCollisionAlgorithm&>(*pair.m_algorithm)
          .btCompoundCollisionAlgorithm::getAllContactManifolds(_manifolds);
    if (_manifolds.size() == 0) return true;
    if (compound0 || compound1) return false;
    for (int i = 0; i < _manifolds.size(); ++i)
      if (_manifolds[i]->getNumContacts() > 0) return false;
    return true;
  }

  void NoteMovers(const btBroadphaseProxy& a, const btBroadphaseProxy& b) {
    auto* objectA = static_cast<btCollisionObject*>(a.m_clientObject);
    auto* objectB = static_cast<btCollisionObject*>(b.m_clientObject);
    // Awake dynamic bodies that may go fast enough for a path test.
    const auto mayRush = [](const btCollisionObject& object) {
      return !object.isStaticOrKinematicObject() && object.isActive() &&
             object.getCcdSquareMotionThreshold() > 0;
    };
    if (mayRush(*objectA)) _moverPairs.push_back({objectA, objectB, _moverPairs.size()});
    if (mayRush(*objectB)) _moverPairs.push_back({objectB, objectA, _moverPairs.size()});
  }

  btManifoldArray _manifolds;
  std::vector<MoverPair> _moverPairs;
  CapsuleBoxAlgorithm::CreateFunc _capsuleBox{false};
  CapsuleBoxAlgorithm::CreateFunc _boxCapsule{true};
  CapsuleTriangleAlgorithm::CreateFunc _capsuleTriangle{false};
  CapsuleTriangleAlgorithm::CreateFunc _triangleCapsule{true};
};

template <class Visit>
bool PhysicsWorld::Dynamics::VisitPairs(const btCollisionObject& body, const btDbvtVolume& path,
                                        Visit&& visit) const {
  if (!Leaf(body).Contain(path)) return false;
  const auto [first, last] = static_cast<const Dispatcher&>(*getDispatcher()).PairsOf(body);
  for (auto* pair = first; pair != last; ++pair)
    visit(*pair->other);
  return true;
}

btScalar PhysicsWorld::Dynamics::SweepFraction(btRigidBody& body, const btTransform& predicted) {
  const Candidates candidates = CandidatesFor(body);
  const btTransform& from = body.getWorldTransform();
  SweepCallback sweep(candidates, from.getOrigin(), predicted.getOrigin(),
                      getDispatchInfo().m_allowedCcdPenetration);
  // The body's own shape, not a ball inside it: a limb flying end first would otherwise stop
  // with its end deep in a wall, and be pushed out through the far side.
  const auto& shape = static_cast<const btConvexShape&>(*body.getCollisionShape());
  btTransform to = predicted;
  to.setBasis(from.getBasis());
  btVector3 low, high, lowTo, highTo;
  shape.getAabb(from, low, high);
  shape.getAabb(to, lowTo, highTo);
  low.setMin(lowTo);
  high.setMax(highTo);
  const btDbvtVolume path = btDbvtVolume::FromMM(low, high);
  const bool paired = VisitPairs(body, path, [&](btCollisionObject& other) {
    if (sweep.m_closestHitFraction == 0 || !Intersect(Leaf(other), path) ||
        !sweep.needsCollision(other.getBroadphaseHandle()))
      return;
    objectQuerySingle(&shape, from, to, &other, other.getCollisionShape(),
                      other.getWorldTransform(), sweep, getDispatchInfo().m_allowedCcdPenetration);
  });
  if (!paired) convexSweepTest(&shape, from, to, sweep);
  return sweep.hasHit() ? sweep.m_closestHitFraction : 1;
}

btScalar PhysicsWorld::Dynamics::RayFraction(btRigidBody& body, const btTransform& predicted) {
  const btScalar radius = SmallBallRadius(body);
  const btVector3 from = body.getWorldTransform().getOrigin();
  const btVector3 to = predicted.getOrigin();
  const btScalar length = (to - from).length();
  if (length <= 0) return 1;
  const btVector3 margin = (to - from) * (2 * radius / length);
  const btVector3 start = from - margin, end = to + margin;
  const Candidates candidates = CandidatesFor(body);
  RayCallback ray(candidates, start, end);
  btVector3 low = start, high = start;
  low.setMin(end);
  high.setMax(end);
  btTransform fromPose = btTransform::getIdentity(), toPose = btTransform::getIdentity();
  fromPose.setOrigin(start);
  toPose.setOrigin(end);
  const bool paired =
      VisitPairs(body, btDbvtVolume::FromMM(low, high), [&](btCollisionObject& other) {
        if (!ray.needsCollision(other.getBroadphaseHandle())) return;
        // The broadphase's own test before it looks at an object's shape.
        btScalar entry = ray.m_closestHitFraction;
        btVector3 normal;
        if (!btRayAabb(start, end, Leaf(other).Mins(), Leaf(other).Maxs(), entry, normal)) return;
        rayTestSingle(fromPose, toPose, &other, other.getCollisionShape(),
                      other.getWorldTransform(), ray);
      });
  if (!paired) rayTest(start, end, ray);
  if (!ray.hasHit()) return 1;
  // Half a radius into the surface, so that the contact is certain at the next step.
  const btScalar reach = ray.m_closestHitFraction * (length + 4 * radius) - 2.5f * radius;
  return std::clamp(reach / length, btScalar(0), btScalar(1));
}

// Which pairs of objects Bullet looks at: layers that collide, at least one side moving, and a
// trigger or a dynamic body among them (kinematic and static solids never report to each other).
struct PhysicsWorld::Filter : btOverlapFilterCallback {
  explicit Filter(const Layers& layers) : _layers(layers) {}

  struct Info {
    std::uint32_t layers = 0;  // a carried rig's parts act on several
    bool moving = false;
    bool dynamic = false;
    bool trigger = false;
  };

  static bool Describe(const btCollisionObject& object, Info& info) {
    if (object.getUserIndex() == kColliderObject) {
      const auto& c = *static_cast<const Collider*>(object.getUserPointer());
      info = {LayerBit(c.gameObject().layer()), c.attachedRigidbody() != nullptr, false,
              c.isTrigger()};
      return true;
    }
    if (object.getUserIndex() == kBodyObject) {
      const auto& b = *static_cast<const Rigidbody*>(object.getUserPointer());
      info = {LayerBit(b.gameObject().layer()) | b._riderLayers, true, !b.isKinematic(), false};
      return true;
    }
    return false;
  }

  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    Info ia, ib;
    if (!Describe(*a, ia) || !Describe(*b, ib))
      return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) &&
             (p1->m_collisionFilterGroup & p0->m_collisionFilterMask);
    if (!ia.moving && !ib.moving) return false;
    if (!ia.dynamic && !ib.dynamic && !ia.trigger && !ib.trigger) return false;
    if (!LayersMeet(_layers, ia.layers, ib.layers)) return false;
    return a->checkCollideWith(b) && b->checkCollideWith(a);
  }

  const Layers& _layers;
};

// The nearest (or every) collider a ray meets that the query accepts. Bullet's broadphase
// finds the candidates; primitives are then tested exactly here, the rest by Bullet.
struct PhysicsWorld::RayCallback : btCollisionWorld::RayResultCallback {
  RayCallback(const PhysicsWorld& physics, const Vector3& origin, const Vector3& direction,
              float length, std::uint32_t mask, QueryTriggerInteraction triggers,
              std::vector<RaycastHit>* all)
      : _physics(physics),
        _origin(origin),
        _direction(direction),
        _length(length),
        _mask(mask),
        _triggers(triggers),
        _all(all) {
    // The default convex ray test is off by millimetres on round shapes.
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    for (int i = 0; i < 3; ++i) {
      _inverse[i] = _direction[i] == 0 ? BT_LARGE_FLOAT : 1 / _direction[i];
      _signs[i] = _inverse[i] < 0;
    }
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object->getUserIndex() == kColliderObject) {
      const auto& collider = *static_cast<const Collider*>(object->getUserPointer());
      if (collider.answersRays() || !_physics.Accepts(collider, _mask, _triggers)) return false;
      if (!collider.exactRays()) return true;
      Exact(collider);
      return false;
    }
    if (object->getUserIndex() != kBodyObject) return false;
    bool forBullet = false;
    bool boxTested = false;
    for (const Collider* part : static_cast<const Rigidbody*>(object->getUserPointer())->_parts) {
      if (!_physics.Accepts(*part, _mask, _triggers)) continue;
      if (!boxTested) {
        if (!Reaches(*object)) return false;
        boxTested = true;
      }
      if (part->exactRays())
        Exact(*part);
      else
        forBullet = true;
    }
    return forBullet;
  }

  // Whether the ray meets the object's box as it stands now. The broadphase found the object by
  // a box stretched ahead of its motion; a soldier's rig mostly lies well inside it, and its
  // parts are not worth testing one by one when the ray passes beside the rig.
  bool Reaches(const btCollisionObject& object) const {
    constexpr btScalar kSlack = 0.01f;  // against rounding; the test only has to be generous
    btVector3 box[2];
    object.getCollisionShape()->getAabb(object.getWorldTransform(), box[0], box[1]);
    box[0] -= btVector3(kSlack, kSlack, kSlack);
    box[1] += btVector3(kSlack, kSlack, kSlack);
    btScalar entry = 0;
    return btRayAabb2(ToBt(_origin), _inverse, _signs, box, entry, 0, _length);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* collider = _physics.Resolve(r.m_collisionObject, child);
    if (!collider || !_physics.Accepts(*collider, _mask, _triggers)) return m_closestHitFraction;
    const btVector3 normal =
        WorldNormal(*r.m_collisionObject, r.m_hitNormalLocal, normalInWorldSpace);
    Record(*collider, r.m_hitFraction * _length, FromBt(normal).normalized());
    if (!_all) m_closestHitFraction = std::min(m_closestHitFraction, r.m_hitFraction);
    return m_closestHitFraction;
  }

  void Exact(const Collider& collider) const {
    float distance = 0;
    Vector3 normal;
    if (collider.Raycast(_origin, _direction, _length, distance, normal))
      Record(collider, distance, normal);
  }

  void Record(const Collider& collider, float distance, const Vector3& normal) const {
    if (_all) {
      RaycastHit& hit = _all->emplace_back();
      hit.collider = const_cast<Collider*>(&collider);
      hit.normal = normal;
      hit.distance = distance;
    } else if (distance < _distance) {
      _distance = distance;
      _collider = const_cast<Collider*>(&collider);
      _normal = normal;
    }
  }

  const PhysicsWorld& _physics;
  Vector3 _origin, _direction;
  float _length;
  std::uint32_t _mask;
  QueryTriggerInteraction _triggers;
  std::vector<RaycastHit>* _all;
  btVector3 _inverse;  // of the direction, for box tests
  unsigned int _signs[3];
  // The nearest hit so far (the broadphase's test is const, hence mutable).
  mutable Collider* _collider = nullptr;
  mutable Vector3 _normal;
  mutable float _distance = std::numeric_limits<float>::infinity();
};

// The first collider a swept shape meets that the query accepts.
struct PhysicsWorld::SweepCallback : btCollisionWorld::ConvexResultCallback {
  SweepCallback(const PhysicsWorld& physics, std::uint32_t mask, QueryTriggerInteraction triggers)
      : _physics(physics), _mask(mask), _triggers(triggers) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object->getUserIndex() == kBodyObject) return true;
    if (object->getUserIndex() != kColliderObject) return false;
    return _physics.Accepts(*static_cast<const Collider*>(object->getUserPointer()), _mask,
                            _triggers);
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r,
                           bool normalInWorldSpace) override {
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* collider = _physics.Resolve(r.m_hitCollisionObject, child);
    if (!collider || !_physics.Accepts(*collider, _mask, _triggers)) return m_closestHitFraction;
    if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    _collider = collider;
    _point = FromBt(r.m_hitPointLocal);  // Bullet reports the point in world space
    const btVector3 normal =
        WorldNormal(*r.m_hitCollisionObject, r.m_hitNormalLocal, normalInWorldSpace);
    _normal = FromBt(normal).normalized();
    return r.m_hitFraction;
  }

  const PhysicsWorld& _physics;
  std::uint32_t _mask;
  QueryTriggerInteraction _triggers;
  Collider* _collider = nullptr;
  Vector3 _point, _normal;
};

// Every accepted collider the query sphere overlaps.
struct PhysicsWorld::OverlapCallback : btCollisionWorld::ContactResultCallback {
  OverlapCallback(const PhysicsWorld& physics, const btCollisionObject& query, std::uint32_t mask,
                  QueryTriggerInteraction triggers, std::vector<Collider*>& results)
      : _physics(physics), _query(query), _mask(mask), _triggers(triggers), _results(results) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object->getUserIndex() == kBodyObject) return true;
    if (object->getUserIndex() != kColliderObject) return false;
    return _physics.Accepts(*static_cast<const Collider*>(object->getUserPointer()), _mask,
                            _triggers);
  }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int,
                           int index0, const btCollisionObjectWrapper* w1, int,
                           int index1) override {
    if (point.getDistance() > 0) return 0;
    const bool queryFirst = w0->getCollisionObject() == &_query;
    const btCollisionObjectWrapper* other = queryFirst ? w1 : w0;
    const int index = queryFirst ? index1 : index0;
    Collider* collider = _physics.Resolve(other->getCollisionObject(), index);
    if (collider && _physics.Accepts(*collider, _mask, _triggers) &&
        std::find(_results.begin() + _start, _results.end(), collider) == _results.end())
      _results.push_back(collider);
    return 0;
  }

  const PhysicsWorld& _physics;
  const btCollisionObject& _query;
  std::uint32_t _mask;
  QueryTriggerInteraction _triggers;
  std::vector<Collider*>& _results;
  std::ptrdiff_t _start = static_cast<std::ptrdiff_t>(_results.size());
};

// --- set-up

PhysicsWorld::PhysicsWorld(World& world)
    : _world(world),
      _configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      _dispatcher(std::make_unique<Dispatcher>(_configuration.get())),
      _broadphase(std::make_unique<btDbvtBroadphase>()),
      _solver(std::make_unique<LaneSolver>()),
      _dynamics(std::make_unique<Dynamics>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                           _configuration.get())),
      _filter(std::make_unique<Filter>(world.layers())),
      _querySphere(std::make_unique<btSphereShape>(1.0f)),
      _queryObject(std::make_unique<btCollisionObject>()),
      _rayWalk(std::make_unique<RayWalk>()) {
  _dynamics->setGravity(ToBt(_gravity));
  static_cast<Dynamics&>(*_dynamics).physics = this;
  _dynamics->getPairCache()->setOverlapFilterCallback(_filter.get());
  // A carried rig's parts act on their own layers, which Bullet checks part by part.
  gCompoundChildShapePairCallback = &PhysicsWorld::PartsMeet;
  gCompoundCompoundChildShapePairCallback = &PhysicsWorld::PartsMeet;
  // Six passes, as the common engines use: ragdolls and piles settle as well, at less cost.
  _dynamics->getSolverInfo().m_numIterations = 6;
  // A body at rest sleeps after 0.4 s (Bullet waits 2 s): a corpse lies still for most of the
  // five seconds it lies, and while it sleeps its limbs cost no contacts with the terrain.
  gDeactivationTime = 0.4f;
  // Surfaces have no materials yet. Bullet would give every pair 0.5 x 0.5 = 0.25, on which a
  // shot corpse slides for metres as on ice; the common engines' default grip is 0.6.
  gCalculateCombinedFrictionCallback = [](const btCollisionObject*, const btCollisionObject*) {
    return btScalar(0.6f);
  };
  // Bullet weighs one side's resistance to rolling by the other's friction; here it is the
  // greater of the two sides' own, so that a limb resists as much on any ground.
  gCalculateCombinedRollingFrictionCallback = [](const btCollisionObject* a,
                                                 const btCollisionObject* b) {
    return std::max(a->getRollingFriction(), b->getRollingFriction());
  };
  gCalculateCombinedSpinningFrictionCallback = [](const btCollisionObject* a,
                                                  const btCollisionObject* b) {
    return std::max(a->getSpinningFriction(), b->getSpinningFriction());
  };
  // Static objects only change when the code moves them, and then they update themselves.
  _dynamics->setForceUpdateAllAabbs(false);
  // Hundreds of animated limbs move a little every step. Boxes stretched ahead of their motion
  // spare the broadphase a tree update and search for each of them at every step.
  static_cast<btDbvtBroadphase&>(*_broadphase).m_prediction = 2;
  _queryObject->setCollisionShape(_querySphere.get());
  // Room for a busy battle's contacts from the start, rather than grown during it.
  constexpr std::size_t kContactRoom = 512;
  _events.reserve(kContactRoom);
  _ending.reserve(64);
  _freePairs.reserve(kContactRoom);
  _writes.reserve(kContactRoom);  // and for the bodies one step moves
  for (std::size_t i = 0; i < kContactRoom; ++i) {
    std::map<PairKey, Pair> one;
    one.try_emplace(PairKey{0, i}).first->second.contacts.reserve(4);
    _freePairs.push_back(one.extract(one.begin()));
  }
}

PhysicsWorld::~PhysicsWorld() {
  // Components that outlive the subsystem must not reach back into it. Joints let go first,
  // while the bodies they hold still exist.
  for (CharacterJoint* j : _joints) {
    j->Release();
    j->_physics = nullptr;
  }
  for (Collider* c : _colliders) {
    if (c->_object) _dynamics->removeCollisionObject(c->_object.get());
    c->_object.reset();
    c->_physics = nullptr;
    c->_registered = false;
    c->_queued = false;
  }
  for (Rigidbody* b : _bodies) {
    if (b->_inWorld) _dynamics->removeRigidBody(b->_bullet.get());
    b->_bullet.reset();
    b->_compound.reset();
    b->_physics = nullptr;
    b->_queued = false;
    b->_host = nullptr;
    b->_riders.clear();
    b->_parts.clear();
  }
  for (Collider* c : _colliders)
    c->_shape.reset();
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
  _gravity = gravity;
  _dynamics->setGravity(ToBt(gravity));
  for (Rigidbody* b : _bodies)
    Queue(*b)._needsBuild = true;
  _structureDirty = true;
}

// --- registration

void PhysicsWorld::Add(Collider& collider) {
  if (collider._registered) return;
  collider._physics = this;
  collider._registered = true;
  collider._needsBuild = true;
  if (collider._id == 0) collider._id = _nextColliderId++;
  Enlist(_colliders, collider);
  Queue(collider);
}

void PhysicsWorld::Remove(Collider& collider) {
  if (!collider._registered) return;
  EndContacts(collider);
  DetachCollider(collider);
  Dequeue(collider);
  collider._registered = false;
  collider._physics = nullptr;
  Delist(_colliders, collider);
  std::erase(_broken, &collider);
  _structureDirty = true;
}

void PhysicsWorld::Add(Rigidbody& body) {
  if (body._physics) return;
  body._physics = this;
  // A pooled body comes and goes with every shot: what it had the last time is used again.
  if (!body._compound) body._compound = std::make_unique<btCompoundShape>(false);
  if (!body._empty) body._empty = std::make_unique<btEmptyShape>();
  btRigidBody::btRigidBodyConstructionInfo info(body._mass, nullptr, body._empty.get());
  if (body._spare) {
    // Made new where the old one was: nothing of the last time (velocities, forces, ignored
    // objects) stays.
    body._bullet = std::move(body._spare);
    std::destroy_at(body._bullet.get());
    std::construct_at(body._bullet.get(), info);
  } else {
    body._bullet = std::make_unique<btRigidBody>(info);
  }
  body._bullet->setUserPointer(&body);
  body._bullet->setUserIndex(kBodyObject);
  body._bullet->setWorldTransform(
      body.BulletPose(body.transform().position(), body.transform().rotation()));
  body._needsBuild = true;
  Enlist(_bodies, body);
  Queue(body);
  // Only the colliders under the new body can change hands; the rest keep theirs.
  _subtree.clear();
  body.gameObject().GetComponentsInChildren(_subtree, true);
  for (Collider* c : _subtree)
    if (c->_physics == this) Queue(*c)._recheckBody = true;
  RecheckHostsFrom(body);
  // A rig's root may come to carry every body and collider under it; the room is made now, as
  // the rig is made, rather than in a later frame.
  body._riders.reserve(_subtreeBodies.size() - 1);
  body._parts.reserve(_subtree.size());
  ForgetJointBodies(body.gameObject());
  _structureDirty = true;
}

void PhysicsWorld::ForgetJointBodies(const GameObject& object) {
  for (const auto& component : object.components())
    if (&component->type() == &TypeOf<CharacterJoint>())
      static_cast<CharacterJoint&>(*component)._ownKnown = false;
}

template <typename T>
void PhysicsWorld::Enlist(std::vector<T*>& list, T& item) {
  item._listed = list.size();
  list.push_back(&item);
}

template <typename T>
void PhysicsWorld::Delist(std::vector<T*>& list, T& item) {
  T* last = list.back();
  list[item._listed] = last;
  last->_listed = item._listed;
  list.pop_back();
}

Collider& PhysicsWorld::Queue(Collider& collider) {
  if (!collider._queued && collider._registered && collider._physics == this) {
    collider._queued = true;
    _queuedColliders.push_back(&collider);
  }
  _structureDirty = true;
  return collider;
}

Rigidbody& PhysicsWorld::Queue(Rigidbody& body) {
  if (!body._queued && body._physics == this) {
    body._queued = true;
    _queuedBodies.push_back(&body);
  }
  _structureDirty = true;
  return body;
}

void PhysicsWorld::Dequeue(Collider& collider) {
  if (!collider._queued) return;
  collider._queued = false;
  std::erase(_queuedColliders, &collider);
}

void PhysicsWorld::Dequeue(Rigidbody& body) {
  if (!body._queued) return;
  body._queued = false;
  std::erase(_queuedBodies, &body);
}

void PhysicsWorld::RecheckHostsFrom(Rigidbody& body) {
  _subtreeBodies.clear();
  body.gameObject().GetComponentsInChildren(_subtreeBodies, true);
  for (Rigidbody* b : _subtreeBodies)
    if (b->_physics == this) Queue(*b)._recheckHost = true;
}

void PhysicsWorld::Remove(Rigidbody& body) {
  if (body._physics != this) return;
  // A joint must never hold a Bullet body that is about to go. Only bodies a joint has looked
  // at can be held (pooled bullets come and go with every shot and never are).
  if (body._jointed)
    for (CharacterJoint* j : _joints)
      if (j->_heldOwn == body._bullet.get() || j->_heldOther == body._bullet.get()) j->Release();
  if (body._inWorld) _dynamics->removeRigidBody(body._bullet.get());
  body._inWorld = false;
  if (body._host) {
    std::erase(body._host->_riders, &body);
    TakeOut(*body._host);
    body._host = nullptr;
  }
  // What it carried stands on its own until a carrier is found again.
  for (Rigidbody* rider : body._riders) {
    rider->_host = nullptr;
    Queue(*rider)._needsBuild = true;
    rider->_recheckHost = true;
  }
  body._riders.clear();
  body._recheckHost = true;
  ForgetJointBodies(body.gameObject());
  // Its triggers' objects go with it (detaching takes each off the list); its solids are in
  // the compound, emptied below.
  while (!body._triggers.empty()) {
    Collider& trigger = *body._triggers.front();
    DetachCollider(trigger);
    Queue(trigger)._needsBuild = true;
  }
  for (Collider* c : body._children) {
    c->_body = nullptr;
    c->_childIndex = -1;
    Queue(*c)._needsBuild = true;
  }
  body._children.clear();
  body._parts.clear();
  // The compound must not point at shapes that may go while the body is out.
  RemoveChildShapes(*body._compound);
  body._bullet->setCollisionShape(body._empty.get());
  body._spare = std::move(body._bullet);
  Dequeue(body);
  body._physics = nullptr;
  Delist(_bodies, body);
  _structureDirty = true;
}

void PhysicsWorld::Add(CharacterJoint& joint) {
  if (joint._physics) return;
  joint._physics = this;
  joint._ownKnown = false;
  // The pose is taken now, while a freshly made rig still stands as it was written.
  if (!joint._posed) joint.Pose();
  _joints.push_back(&joint);
  _jointsDirty = true;
  _structureDirty = true;
}

void PhysicsWorld::Remove(CharacterJoint& joint) {
  if (joint._physics != this) return;
  joint.Release();
  joint._physics = nullptr;
  std::erase(_joints, &joint);
}

Rigidbody* PhysicsWorld::FindBodyFor(const Collider& collider) const {
  if (collider.staticOnly()) return nullptr;
  for (const Transform* t = &collider.transform(); t; t = t->parent())
    if (auto* body = t->gameObject().GetComponent<Rigidbody>(); body && body->_physics == this)
      return body;
  return nullptr;
}

Rigidbody* PhysicsWorld::HostFor(const Rigidbody& body) const {
  if (!body._isKinematic) return nullptr;
  Rigidbody* host = nullptr;
  for (const Transform* t = body.transform().parent(); t; t = t->parent()) {
    auto* above = t->gameObject().GetComponent<Rigidbody>();
    if (!above || above->_physics != this) continue;
    if (!above->_isKinematic) break;
    host = above;
  }
  return host;
}

void PhysicsWorld::Rehost(Rigidbody& body, Rigidbody* host) {
  TakeOut(Carrier(body));
  if (body._host) std::erase(body._host->_riders, &body);
  body._host = host;
  if (!host) {
    Queue(body)._needsBuild = true;
    return;
  }
  host->_riders.push_back(&body);
  // A carried body carries nothing: what it held goes up with it.
  for (Rigidbody* rider : body._riders) {
    rider->_host = host;
    host->_riders.push_back(rider);
  }
  body._riders.clear();
  TakeOut(*host);
  body._needsBuild = false;
}

void PhysicsWorld::TakeOut(Rigidbody& body) {
  RemoveChildShapes(*body._compound);
  body._parts.clear();
  if (body._inWorld) {
    _dynamics->removeRigidBody(body._bullet.get());
    body._inWorld = false;
  }
  Queue(body)._needsBuild = true;
  // A joint must not hold a body that is out of the world, even if it is not built again.
  if (body._jointed) _jointsDirty = true;
  _structureDirty = true;
}

Rigidbody& PhysicsWorld::Carrier(Rigidbody& body) {
  return body._host ? *body._host : body;
}

// Below these speeds a body is at rest and may sleep. Bullet's own are 0.8 m/s and 1 rad/s. A
// limb held by joints keeps trembling against their limits at speeds a loose body would not,
// so it is let rest at Bullet's ragdoll figures: a corpse should sleep soon after it lies.
// A limb lying on the ground touches it along a line, and nothing stopped it rolling about that
// line or spinning on the ground: forearms went on turning after the rest of the corpse lay
// still, and kept it awake. Limbs now resist both with a lever of 5 cm against the weight on
// them: too little to hold a body up on its feet or to stop a thrown one tumbling.
void PhysicsWorld::SetRestBehaviour(btRigidBody& body, bool jointed) {
  constexpr btScalar kLimbRollingFriction = 0.05f;
  if (jointed) {
    body.setSleepingThresholds(1.6f, 2.5f);
    body.setRollingFriction(kLimbRollingFriction);
    body.setSpinningFriction(kLimbRollingFriction);
  } else {
    body.setSleepingThresholds(0.8f, 1.0f);
    body.setRollingFriction(0);
    body.setSpinningFriction(0);
  }
}

int PhysicsWorld::ActingLayer(const Collider& collider) {
  return collider._body ? collider._body->gameObject().layer() : collider.gameObject().layer();
}

bool PhysicsWorld::PartsMeet(const btCollisionShape* a, const btCollisionShape* b) {
  const auto* ca = static_cast<const Collider*>(a->getUserPointer());
  const auto* cb = static_cast<const Collider*>(b->getUserPointer());
  if (!ca || !cb || !ca->_physics) return true;
  return ca->_physics->_world.layers().Collides(ActingLayer(*ca), ActingLayer(*cb));
}

// --- building Bullet's view

void PhysicsWorld::Sync() {
  // Queries come by the hundred per frame; most find nothing moved since the last one.
  if (!_structureDirty && !_movesPending && Transform::changeCount() == _syncedChanges) return;
  if (_structureDirty) Rebuild();
  SyncTransforms(false);
  if (_structureDirty) Rebuild();  // a scale change asked for new shapes
  _syncedChanges = Transform::changeCount();
}

void PhysicsWorld::Rebuild() {
  _structureDirty = false;
  bool built = false;
  // Only what was queued is looked at, in the order of the lists, as a walk over every body and
  // collider would meet it. Each pass may queue more for the passes after it.
  const auto inListOrder = [](auto& queue) {
    std::sort(queue.begin(), queue.end(),
              [](const auto* a, const auto* b) { return a->_listed < b->_listed; });
  };
  inListOrder(_queuedBodies);
  // A body turning dynamic or kinematic changes who carries the bodies under it.
  for (std::size_t i = 0; i < _queuedBodies.size(); ++i)
    if (Rigidbody* b = _queuedBodies[i]; b->_kinematicChanged) {
      b->_kinematicChanged = false;
      RecheckHostsFrom(*b);
    }
  inListOrder(_queuedBodies);
  for (std::size_t i = 0; i < _queuedBodies.size(); ++i)
    if (Rigidbody* b = _queuedBodies[i]; b->_recheckHost) {
      b->_recheckHost = false;
      if (Rigidbody* host = HostFor(*b); host != b->_host) Rehost(*b, host);
    }
  inListOrder(_queuedColliders);
  for (std::size_t i = 0; i < _queuedColliders.size(); ++i) {
    Collider* c = _queuedColliders[i];
    if (!c->_needsBuild && !c->_recheckBody) continue;
    c->_recheckBody = false;
    Rigidbody* wanted = FindBodyFor(*c);
    if (!c->_needsBuild && wanted == c->_body) continue;
    DetachCollider(*c);
    BuildCollider(*c);
    built = true;
  }
  inListOrder(_queuedBodies);
  bool jointedBuilt = false;
  for (std::size_t i = 0; i < _queuedBodies.size(); ++i)
    if (Rigidbody* b = _queuedBodies[i]; b->_needsBuild) {
      b->_needsBuild = false;
      if (b->_host) continue;  // its colliders are built into its carrier
      BuildBody(*b);
      built = true;
      jointedBuilt = jointedBuilt || b->_jointed;
    }
  // Whatever a pass raised for an earlier one waits for the next rebuild.
  std::erase_if(_queuedColliders, [](Collider* c) {
    c->_queued = c->_needsBuild || c->_recheckBody;
    return !c->_queued;
  });
  std::erase_if(_queuedBodies, [](Rigidbody* b) {
    b->_queued = b->_needsBuild || b->_recheckHost || b->_kinematicChanged;
    return !b->_queued;
  });
  _structureDirty = _structureDirty || !_queuedColliders.empty() || !_queuedBodies.empty();
  if (built)
    for (const PairKey& key : _ignored) {
      Collider *a = nullptr, *b = nullptr;
      for (Collider* c : _colliders) {
        if (c->_id == key.a) a = c;
        if (c->_id == key.b) b = c;
      }
      btCollisionObject* oa = a ? ObjectOf(*a) : nullptr;
      btCollisionObject* ob = b ? ObjectOf(*b) : nullptr;
      if (oa && ob && oa != ob) {
        oa->setIgnoreCollisionCheck(ob, true);
        ob->setIgnoreCollisionCheck(oa, true);
      }
    }
  // Joints follow the bodies as they are now: made again for rebuilt ones, dropped while a
  // side is kinematic or gone. Bodies no joint ever held (bullets) leave them alone.
  if (jointedBuilt || _jointsDirty) {
    _jointsDirty = false;
    for (CharacterJoint* j : _joints)
      j->Refresh();
  }
  // Disabling calls back into Remove, so it waits until the lists are walked.
  auto broken = std::move(_broken);
  _broken.clear();
  for (Collider* c : broken)
    c->SetEnabled(false);
}

void PhysicsWorld::DetachCollider(Collider& collider) {
  if (collider._object) {
    _dynamics->removeCollisionObject(collider._object.get());
    collider._object.reset();
    _staticBoundsStale = _staticBoundsStale || (!collider._body && !collider._isTrigger);
    std::erase(_rayColliders, &collider);
    std::erase_if(_watched, [&](const Watch& w) { return w.collider == &collider; });
    if (collider._body) std::erase(collider._body->_triggers, &collider);
  } else if (Rigidbody* body = collider._body) {
    std::erase(body->_children, &collider);
    // The compound must let go of the shape before the collider frees it.
    TakeOut(Carrier(*body));
  }
  collider._body = nullptr;
  collider._childIndex = -1;
}

void PhysicsWorld::BuildCollider(Collider& collider) {
  const Vector3 scale = collider.transform().lossyScale();
  collider._needsBuild = false;
  if (!collider._shape || collider._shapeStale || !(scale == collider._shapeScale)) {
    collider._shape.reset();
    collider._shapeScale = scale;
    collider._shape = collider.CreateShape(scale);
    collider._shapeStale = false;
    if (collider._shape) collider._shape->setUserPointer(&collider);
  }
  if (!collider._shape) {
    collider._broken = true;
    _broken.push_back(&collider);
    return;
  }
  Rigidbody* body = FindBodyFor(collider);
  collider._body = body;
  if (body && !collider._isTrigger) {
    body->_children.push_back(&collider);
    Queue(Carrier(*body))._needsBuild = true;
    return;
  }
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(collider._shape.get());
  const Transform& t = collider.transform();
  object->setWorldTransform(ToBt(t.TransformPoint(collider.shapeCenter()), t.rotation()));
  object->setUserPointer(&collider);
  object->setUserIndex(kColliderObject);
  int flags = body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (collider._isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object->setCollisionFlags(flags);
  // Triggers must keep testing while nothing moves inside them; a static solid sleeps, so that
  // bodies asleep on it cost nothing.
  object->setActivationState(body || collider._isTrigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  _dynamics->addCollisionObject(object.get(), -1, -1);
  collider._object = std::move(object);
  if (body) body->_triggers.push_back(&collider);
  _staticBoundsStale = _staticBoundsStale || (!body && !collider._isTrigger);
  if (collider.answersRays()) _rayColliders.push_back(&collider);
  _watched.push_back({&collider, &t, t.version()});
}

void PhysicsWorld::BuildBody(Rigidbody& body) {
  btRigidBody& rb = *body._bullet;
  if (body._inWorld) _dynamics->removeRigidBody(&rb);
  body._inWorld = false;
  btCompoundShape& compound = *body._compound;
  RemoveChildShapes(compound);
  const Transform& t = body.transform();
  const Vector3 origin = t.position();
  const Quaternion rotation = t.rotation();
  const Quaternion inverse = Quaternion::Inverse(rotation);
  body._parts.clear();
  body._parts.insert(body._parts.end(), body._children.begin(), body._children.end());
  body._riderLayers = 0;
  for (const Rigidbody* rider : body._riders) {
    body._parts.insert(body._parts.end(), rider->_children.begin(), rider->_children.end());
    body._riderLayers |= LayerBit(rider->gameObject().layer());
  }
  // The body's weight sits in its own solids, not at its object's origin: a limb's collider
  // hangs below its joint, and resting on the ground it must press there for friction to stop
  // it. Carried parts are bodies of their own and do not weigh in.
  const auto inBody = [&](const Collider& c) {
    return inverse * (c.transform().TransformPoint(c.shapeCenter()) - origin);
  };
  Vector3 weighted;
  btScalar volume = 0;
  for (const Collider* c : body._children) {
    const btScalar v = Volume(*c->_shape);
    weighted += inBody(*c) * v;
    volume += v;
  }
  body._centerOfMass = volume > 0 ? weighted / volume : Vector3::zero();
  for (std::size_t i = 0; i < body._parts.size(); ++i) {
    Collider& c = *body._parts[i];
    const Transform& ct = c.transform();
    const Vector3 local = inBody(c) - body._centerOfMass;
    compound.addChildShape(ToBt(local, inverse * ct.rotation()), c._shape.get());
    c._childIndex = static_cast<int>(i);
    c._carriedStamp = PlaceInRig(ct, t);
  }
  // A rig's parts are tested against rays, sweeps and contacts one by one; a tree of their
  // boxes lets each test skip the parts it cannot reach.
  if (!body._riders.empty()) compound.createAabbTreeFromChildren();
  const bool hasShape = compound.getNumChildShapes() > 0;
  btCollisionShape* shape =
      hasShape ? static_cast<btCollisionShape*>(&compound) : body._empty.get();
  // Bullet sweeps only convex bodies, so a lone convex collider square to its object (a bullet,
  // a grenade, a limb) is the body's shape itself rather than a part of a compound.
  if (compound.getNumChildShapes() == 1 && body._riders.empty() &&
      compound.getChildShape(0)->isConvex()) {
    const btTransform& local = compound.getChildTransform(0);
    if (local.getOrigin().length2() < 1e-12f &&
        std::abs(std::abs(local.getRotation().w()) - 1) < 1e-6f)
      shape = compound.getChildShape(0);
  }
  rb.setCollisionShape(shape);

  int flags = rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (body._isKinematic) {
    rb.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    rb.setMassProps(0, btVector3(0, 0, 0));
  } else {
    rb.setCollisionFlags(flags);
    const float mass = std::max(body._mass, 1e-4f);
    btVector3 inertia(mass * 0.1f, mass * 0.1f, mass * 0.1f);
    if (hasShape) shape->calculateLocalInertia(mass, inertia);
    rb.setMassProps(mass, inertia);
    // A body that is as hard to turn about every axis (a ball: every bullet) feels no
    // gyroscopic torque, and Bullet's solve for it is work for nothing.
    const bool even = inertia.x() == inertia.y() && inertia.y() == inertia.z();
    const int gyroscopic = BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
    rb.setFlags(even ? rb.getFlags() & ~gyroscopic : rb.getFlags() | gyroscopic);
  }
  // The common engines' drag scales velocity by 1 / (1 + dt * drag) each step; Bullet's damping
  // is a fraction lost per second. These agree at the fixed step.
  const float dt = std::max(_lastStep, 1e-4f);
  auto damping = [dt](float drag) {
    return std::clamp(1 - std::pow(1 + dt * std::max(drag, 0.0f), -1 / dt), 0.0f, 1.0f);
  };
  rb.setDamping(damping(body._drag), damping(body._angularDrag));
  SetRestBehaviour(rb, body._jointed);
  const std::uint32_t c = body._constraints;
  rb.setLinearFactor(btVector3(c & kFreezePositionX ? 0 : 1, c & kFreezePositionY ? 0 : 1,
                               c & kFreezePositionZ ? 0 : 1));
  rb.setAngularFactor(btVector3(c & kFreezeRotationX ? 0 : 1, c & kFreezeRotationY ? 0 : 1,
                                c & kFreezeRotationZ ? 0 : 1));
  const btTransform pose = body.BulletPose(origin, rotation);
  rb.setWorldTransform(pose);
  rb.setInterpolationWorldTransform(pose);
  // Continuous collision: a body that moves more than its own thickness in a step is swept.
  btVector3 min, max;
  rb.getCollisionShape()->getAabb(btTransform::getIdentity(), min, max);
  const btVector3 extent = max - min;
  const float thickness = hasShape ? extent[extent.minAxis()] : 0.0f;
  rb.setCcdMotionThreshold(hasShape ? thickness * 0.5f : 0.0f);
  rb.setCcdSweptSphereRadius(thickness * 0.4f);
  _dynamics->addRigidBody(&rb, -1, -1);
  rb.setFlags(body._useGravity ? rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                               : rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  rb.setGravity(body._useGravity && !body._isKinematic ? ToBt(_gravity) : btVector3(0, 0, 0));
  rb.updateInertiaTensor();
  rb.forceActivationState(body._isKinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  rb.activate(true);
  body._inWorld = true;
  body._needsBuild = false;
  ++body._builds;
  body._syncedVersion = t.version();
}

btCollisionObject* PhysicsWorld::ObjectOf(const Collider& collider) const {
  if (collider._object) return collider._object.get();
  if (collider._body && collider._childIndex >= 0) return Carrier(*collider._body)._bullet.get();
  return nullptr;
}

Collider* PhysicsWorld::Resolve(const btCollisionObject* object, int childIndex) const {
  if (!object) return nullptr;
  if (object->getUserIndex() == kColliderObject)
    return static_cast<Collider*>(object->getUserPointer());
  if (object->getUserIndex() != kBodyObject) return nullptr;
  const auto* body = static_cast<const Rigidbody*>(object->getUserPointer());
  if (body->_parts.empty()) return nullptr;
  if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < body->_parts.size())
    return body->_parts[static_cast<std::size_t>(childIndex)];
  return body->_parts.front();
}

bool PhysicsWorld::Accepts(const Collider& collider, std::uint32_t mask,
                           QueryTriggerInteraction triggers) const {
  const int layer = collider.gameObject().layer();
  if (layer < 0 || layer >= Layers::kCount || !(mask & (1u << layer))) return false;
  return !collider._isTrigger || triggers == QueryTriggerInteraction::Collide;
}

// --- the step

void PhysicsWorld::SyncTransforms(bool stepping) {
  for (Rigidbody* body : _bodies) {
    if (Rigidbody* host = body->_host) {
      // Carried: its colliders follow its transform within the carrier's compound.
      if (body->_movePosition || body->_moveRotation) {
        Transform& t = body->transform();
        t.SetPositionAndRotation(body->_movePosition.value_or(t.position()),
                                 body->_moveRotation.value_or(t.rotation()));
        body->_movePosition.reset();
        body->_moveRotation.reset();
      }
      if (stepping && host->_bullet)
        body->_stepStartVelocity = FromBt(host->_bullet->getLinearVelocity());
      continue;
    }
    if (!body->_inWorld) continue;
    btRigidBody& rb = *body->_bullet;
    const Transform& t = body->transform();
    const bool moved = t.version() != body->_syncedVersion;
    const bool partsMoved = !body->_riders.empty() && PlaceParts(*body);
    if (partsMoved && !moved && (!stepping || !rb.isActive())) _dynamics->updateSingleAabb(&rb);
    if (moved || body->_movePosition || body->_moveRotation) {
      const Vector3 position =
          body->_movePosition.value_or(moved ? t.position() : body->position());
      const Quaternion rotation =
          body->_moveRotation.value_or(moved ? t.rotation() : body->rotation());
      // A kinematic body only gets its new place; Bullet derives the velocity that pushes
      // others from where it was at the last step.
      rb.setWorldTransform(body->BulletPose(position, rotation));
      if (!body->_isKinematic) {
        rb.setInterpolationWorldTransform(rb.getWorldTransform());
        rb.activate(true);
      }
      // The step brings every awake body's box up to date itself.
      if (!stepping || !rb.isActive()) _dynamics->updateSingleAabb(&rb);
      body->_syncedVersion = t.version();
    }
    if (stepping) body->_stepStartVelocity = FromBt(rb.getLinearVelocity());
  }
  // Queries run this too, so it only reads one number per collider that has its own object.
  for (Watch& watch : _watched) {
    if (watch.transform->version() == watch.version) continue;
    watch.version = watch.transform->version();
    Collider& c = *watch.collider;
    const Transform& t = *watch.transform;
    if (!(t.lossyScale() == c._shapeScale)) {
      Queue(c)._needsBuild = true;
      _structureDirty = true;
      continue;
    }
    c._object->setWorldTransform(ToBt(t.TransformPoint(c.shapeCenter()), t.rotation()));
    _dynamics->updateSingleAabb(c._object.get());
    _staticBoundsStale = _staticBoundsStale || (!c._body && !c._isTrigger);
  }
}

bool PhysicsWorld::PlaceParts(Rigidbody& carrier) {
  // Limbs sway a little every step; a part's box in the compound's tree is made this much
  // larger whenever it is moved, so most steps leave the tree as it is.
  constexpr btScalar kPartBoxMargin = 0.05f;
  const Transform& t = carrier.transform();
  // Nothing under the rig moved within it: an animated rig is posed one frame in four when
  // unseen, and a rig is synced for every step and every query that follows a move.
  if (t.innerVersion() == carrier._placedInner) return false;
  carrier._placedInner = t.innerVersion();
  // Found only once a part has moved: most steps move none of a rig's parts.
  std::optional<btTransform> inverse;
  btCompoundShape& compound = *carrier._compound;
  btCompoundShapeChild* children = compound.getChildList();
  btDbvt* tree = compound.getDynamicAabbTree();
  bool moved = false;
  for (std::size_t i = 0; i < carrier._parts.size(); ++i) {
    Collider& c = *carrier._parts[i];
    if (c._body == &carrier) continue;
    // A rig that only walked or turned carries its parts where they were.
    const Transform& ct = c.transform();
    const std::uint32_t stamp = PlaceInRig(ct, t);
    if (stamp == c._carriedStamp) continue;
    c._carriedStamp = stamp;
    if (!inverse) inverse = carrier.BulletPose(t.position(), t.rotation()).inverse();
    btCompoundShapeChild& child = children[i];
    child.m_transform = *inverse * ToBt(ct.TransformPoint(c.shapeCenter()), ct.rotation());
    if (tree && child.m_node) {
      btVector3 min, max;
      child.m_childShape->getAabb(child.m_transform, min, max);
      btDbvtVolume box = btDbvtVolume::FromMM(min, max);
      tree->update(child.m_node, box, kPartBoxMargin);
    }
    moved = true;
  }
  if (moved) compound.recalculateLocalAabb();
  return moved;
}

void PhysicsWorld::WriteBackTransforms() {
  _movesPending = false;
  // Writing a body's pose moves every transform below it. A limb written before the limb it
  // hangs from was carried off its pose, which the next sync then took for a move by the code:
  // it put the body there and woke it, and kept corpses awake. Bodies higher up go first.
  _writes.clear();
  for (Rigidbody* body : _bodies) {
    if (!body->_inWorld) continue;
    const btRigidBody& rb = *body->_bullet;
    const bool moveRequested = body->_movePosition || body->_moveRotation;
    body->_movePosition.reset();
    body->_moveRotation.reset();
    if (body->_isKinematic ? !moveRequested : !rb.isActive()) continue;
    int depth = 0;
    for (const Transform* t = body->transform().parent(); t; t = t->parent())
      ++depth;
    _writes.push_back({depth, body});
  }
  std::sort(_writes.begin(), _writes.end(),
            [](const Write& a, const Write& b) { return a.depth < b.depth; });
  for (const Write& write : _writes) {
    Rigidbody& body = *write.body;
    const btTransform& pose = body._bullet->getWorldTransform();
    body.transform().SetPositionAndRotation(body.ObjectPosition(pose), FromBt(pose.getRotation()));
    body._syncedVersion = body.transform().version();
  }
}

void PhysicsWorld::FixedStep(float deltaTime) {
  if (deltaTime <= 0) return;
  if (std::abs(deltaTime - _lastStep) > 1e-6f) {
    _lastStep = deltaTime;
    for (Rigidbody* b : _bodies)
      Queue(*b)._needsBuild = true;  // damping depends on the step
    _structureDirty = true;
  }
  if (_structureDirty) Rebuild();
  SyncTransforms(true);
  if (_structureDirty) Rebuild();
  _dynamics->stepSimulation(deltaTime, 0, deltaTime);
  WriteBackTransforms();
  GatherContacts();
  DeliverEvents();
}

namespace {

bool BoundsOverlap(const btCollisionObject& a, const btCollisionObject& b) {
  btVector3 minA, maxA, minB, maxB;
  a.getCollisionShape()->getAabb(a.getWorldTransform(), minA, maxA);
  b.getCollisionShape()->getAabb(b.getWorldTransform(), minB, maxB);
  return TestAabbAgainstAabb2(minA, maxA, minB, maxB);
}

}  // namespace

void PhysicsWorld::GatherContacts() {
  for (auto& [key, pair] : _pairs) {
    pair.wasTouching = pair.touching;
    pair.touching = false;
    pair.contacts.clear();
  }
  constexpr CallbackMask kContactBits = kCallbackTriggerEnter | kCallbackTriggerStay |
                                        kCallbackTriggerExit | kCallbackCollisionEnter |
                                        kCallbackCollisionStay | kCallbackCollisionExit;
  const Collider *heardA = nullptr, *heardB = nullptr;
  bool heard = false;
  const int manifolds = _dispatcher->getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    btPersistentManifold& manifold = *_dispatcher->getManifoldByIndexInternal(m);
    // Broadphase boxes run ahead of moving bodies, so a pair can outlive its contact; a body's
    // child that left the other is then no longer tested and its last points would stay.
    if (manifold.getNumContacts() > 0 &&
        !BoundsOverlap(*manifold.getBody0(), *manifold.getBody1())) {
      manifold.clearManifold();
      continue;
    }
    for (int p = 0; p < manifold.getNumContacts(); ++p) {
      const btManifoldPoint& point = manifold.getContactPoint(p);
      if (point.getDistance() > kTouchDistance) continue;
      Collider* a = Resolve(manifold.getBody0(), point.m_index0);
      Collider* b = Resolve(manifold.getBody1(), point.m_index1);
      if (!a || !b || a == b) continue;
      // Nobody on either side would hear of it: most contacts are a corpse's limbs lying on the
      // ground, and their pairs need not be kept from step to step. A manifold's points mostly
      // join the same two colliders, which are looked at once.
      if (a != heardA || b != heardB) {
        heardA = a;
        heardB = b;
        heard = Heard(*a, kContactBits) || Heard(*b, kContactBits);
      }
      if (!heard) continue;
      const bool flip = a->_id > b->_id;
      if (flip) std::swap(a, b);
      const PairKey key{a->_id, b->_id};
      auto it = _pairs.find(key);
      if (it == _pairs.end()) {
        if (_freePairs.empty()) {
          it = _pairs.try_emplace(key).first;
          // A full manifold, so that the node serves any later pair as it is.
          it->second.contacts.reserve(4);
        } else {
          PairNode node = std::move(_freePairs.back());
          _freePairs.pop_back();
          node.key() = key;
          it = _pairs.insert(std::move(node)).position;
        }
      }
      Pair& pair = it->second;
      if (!pair.touching) {
        pair.a = a;
        pair.b = b;
        pair.touching = true;
        pair.trigger = a->_isTrigger || b->_isTrigger;
        const Vector3 va = a->_body ? a->_body->_stepStartVelocity : Vector3::zero();
        const Vector3 vb = b->_body ? b->_body->_stepStartVelocity : Vector3::zero();
        pair.relativeVelocity = vb - va;
      }
      if (pair.trigger) continue;
      // Bullet's normal points from the second body to the first.
      Vector3 normal = FromBt(point.m_normalWorldOnB);
      if (flip) normal = -normal;
      const Vector3 where =
          (FromBt(point.getPositionWorldOnA()) + FromBt(point.getPositionWorldOnB())) * 0.5f;
      pair.contacts.push_back(ContactPoint{where, normal, a, b, point.getDistance()});
    }
  }
}

void PhysicsWorld::DeliverEvents() {
  _events.clear();
  for (auto& [key, pair] : _pairs) {
    if (pair.touching)
      _events.push_back({key, pair.wasTouching ? Phase::Stay : Phase::Enter});
    else if (pair.wasTouching)
      _events.push_back({key, Phase::Exit});
  }
  for (auto it = _pairs.begin(); it != _pairs.end();) {
    const auto next = std::next(it);
    if (!it->second.touching && !it->second.wasTouching) RecyclePair(_pairs.extract(it));
    it = next;
  }
  // Walk a copy of the list: the callbacks may end contacts (and so deliver exits) themselves.
  const std::size_t count = _events.size();
  for (std::size_t i = 0; i < count && i < _events.size(); ++i) {
    const Event event = _events[i];
    const auto it = _pairs.find(event.key);
    if (it == _pairs.end()) continue;
    if (event.phase == Phase::Exit) {
      PairNode ended = _pairs.extract(it);
      Deliver(ended.mapped(), Phase::Exit, true);
      Deliver(ended.mapped(), Phase::Exit, false);
      RecyclePair(std::move(ended));
      continue;
    }
    Deliver(it->second, event.phase, true);
    const auto again = _pairs.find(event.key);  // the first side may have ended it
    if (again != _pairs.end()) Deliver(again->second, event.phase, false);
  }
}

void PhysicsWorld::EndContacts(Collider& collider) {
  const std::size_t first = _ending.size();
  for (auto it = _pairs.begin(); it != _pairs.end();) {
    const auto next = std::next(it);
    if (it->first.a == collider._id || it->first.b == collider._id) {
      PairNode node = _pairs.extract(it);
      if (node.mapped().touching || node.mapped().wasTouching)
        _ending.push_back(std::move(node));
      else
        RecyclePair(std::move(node));
    }
    it = next;
  }
  // The nodes stay where they are while `_ending` grows, so a pair's reference holds.
  const std::size_t last = _ending.size();
  for (std::size_t i = first; i < last; ++i) {
    Deliver(_ending[i].mapped(), Phase::Exit, true);
    Deliver(_ending[i].mapped(), Phase::Exit, false);
  }
  for (std::size_t i = first; i < last; ++i)
    RecyclePair(std::move(_ending[i]));
  _ending.resize(first);
}

void PhysicsWorld::RecyclePair(PairNode node) {
  // All are kept: there are never more than the most pairs that were ever in contact at once,
  // and a battle with more corpses than before would otherwise allocate in the middle of it.
  if (node.empty()) return;
  Pair& pair = node.mapped();
  pair.a = nullptr;
  pair.b = nullptr;
  pair.trigger = pair.touching = pair.wasTouching = false;
  pair.aEntered = pair.bEntered = false;
  pair.relativeVelocity = Vector3::zero();
  pair.contacts.clear();
  _freePairs.push_back(std::move(node));
}

void PhysicsWorld::Deliver(Pair& pair, Phase phase, bool toA) {
  if (phase == Phase::Enter) (toA ? pair.aEntered : pair.bEntered) = true;
  if (phase == Phase::Exit && !(toA ? pair.aEntered : pair.bEntered)) return;
  // Copies: a callback may end this pair, and the pair with it.
  const Ref<Collider> selfRef = toA ? pair.a : pair.b;
  const Ref<Collider> otherRef = toA ? pair.b : pair.a;
  const bool trigger = pair.trigger;
  Collider* self = selfRef.get();
  Collider* other = otherRef.get();
  if (!self || !other) return;
  // The collider's object is told, then its body's. Most contacts (a corpse's limbs lying on
  // the ground) have nobody to tell on either.
  const CallbackMask bit = CallbackBit(phase, trigger);
  Rigidbody* body = self->_body;
  const bool toBody = body && &body->gameObject() != &self->gameObject();
  if (!Heard(*self, bit)) return;
  if (_collisions.size() <= _depth) {
    _collisions.push_back(std::make_unique<Collision>());
    _collisions.back()->contacts.reserve(16);  // two bodies' parts may touch at several places
  }
  Collision* collision = nullptr;
  if (!trigger) {
    collision = _collisions[_depth].get();
    collision->collider = other;
    collision->rigidbody = other->_body;
    collision->transform = &other->transform();
    collision->gameObject = &other->gameObject();
    collision->relativeVelocity = toA ? pair.relativeVelocity : -pair.relativeVelocity;
    collision->contacts.clear();
    if (phase != Phase::Exit)
      for (const ContactPoint& c : pair.contacts)
        collision->contacts.push_back(
            toA ? c
                : ContactPoint{c.point, -c.normal, c.otherCollider, c.thisCollider, c.separation});
  }
  const Ref<Rigidbody> bodyRef(body);
  Notify(self->gameObject(), bit, phase, trigger, otherRef, collision);
  // Then the body's object, unless the first callback changed things.
  body = bodyRef.get();
  self = selfRef.get();
  if (toBody && body && self && self->_body == body)
    Notify(body->gameObject(), bit, phase, trigger, otherRef, collision);
}

CallbackMask PhysicsWorld::CallbackBit(Phase phase, bool trigger) {
  static constexpr CallbackMask kTriggerBits[] = {kCallbackTriggerEnter, kCallbackTriggerStay,
                                                  kCallbackTriggerExit};
  static constexpr CallbackMask kCollisionBits[] = {kCallbackCollisionEnter, kCallbackCollisionStay,
                                                    kCallbackCollisionExit};
  return (trigger ? kTriggerBits : kCollisionBits)[static_cast<int>(phase)];
}

bool PhysicsWorld::Takes(const Component& component, CallbackMask bit) {
  return component.type().isBehaviour && (component.type().callbacks & bit);
}

bool PhysicsWorld::Heard(const Collider& collider, CallbackMask bits) {
  const Rigidbody* body = collider._body;
  return Listens(collider.gameObject(), bits) ||
         (body && &body->gameObject() != &collider.gameObject() &&
          Listens(body->gameObject(), bits));
}

bool PhysicsWorld::Listens(const GameObject& object, CallbackMask bit) {
  const auto& components = object.components();
  return std::any_of(components.begin(), components.end(),
                     [bit](const auto& component) { return Takes(*component, bit); });
}

void PhysicsWorld::Notify(GameObject& object, CallbackMask bit, Phase phase, bool trigger,
                          const Ref<Collider>& other, const Collision* collision) {
  if (_receivers.size() <= _depth) {
    _receivers.push_back(std::make_unique<std::vector<Ref<Behaviour>>>());
    _receivers.back()->reserve(8);
  }
  std::vector<Ref<Behaviour>>& receivers = *_receivers[_depth];
  receivers.clear();
  for (const auto& component : object.components())
    if (Takes(*component, bit)) receivers.emplace_back(static_cast<Behaviour*>(component.get()));
  if (receivers.empty()) return;
  ++_depth;
  for (const Ref<Behaviour>& ref : receivers) {
    Behaviour* b = ref.get();
    Collider* o = other.get();
    if (!b || !o || !b->isActiveAndEnabled()) continue;
    if (trigger) {
      if (phase == Phase::Enter)
        b->OnTriggerEnter(*o);
      else if (phase == Phase::Stay)
        b->OnTriggerStay(*o);
      else
        b->OnTriggerExit(*o);
    } else {
      if (phase == Phase::Enter)
        b->OnCollisionEnter(*collision);
      else if (phase == Phase::Stay)
        b->OnCollisionStay(*collision);
      else
        b->OnCollisionExit(*collision);
    }
  }
  --_depth;
}

// --- queries

void PhysicsWorld::FillHit(RaycastHit& hit, Collider& collider, const Vector3& point,
                           const Vector3& normal, float distance) const {
  hit.point = point;
  hit.normal = normal;
  hit.distance = distance;
  hit.collider = &collider;
  hit.rigidbody = collider._body;
  hit.transform = &collider.transform();
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                           RaycastHit& hit, std::uint32_t layerMask,
                           QueryTriggerInteraction triggers) {
  const Vector3 dir = Direction(direction);
  if (dir == Vector3::zero() || !(maxDistance > 0)) return false;
  Sync();
  float length = QueryDistance(maxDistance);
  // Colliders that answer rays themselves go first; a hit there shortens Bullet's ray.
  Collider* own = nullptr;
  Vector3 ownNormal;
  for (Collider* c : _rayColliders) {
    float distance = 0;
    Vector3 normal;
    if (Accepts(*c, layerMask, triggers) && c->Raycast(origin, dir, length, distance, normal)) {
      length = distance;
      own = c;
      ownNormal = normal;
    }
  }
  RayCallback callback(*this, origin, dir, length, layerMask, triggers, nullptr);
  NearestRayTest(origin, dir, length, callback);
  if (callback._collider) {
    const float distance = callback._distance;
    FillHit(hit, *callback._collider, origin + dir * distance, callback._normal, distance);
    return true;
  }
  if (!own) return false;
  FillHit(hit, *own, origin + dir * length, ownNormal, length);
  return true;
}

std::optional<Bounds> PhysicsWorld::StaticBounds() {
  // As of the last step: asked by every bullet in flight every frame, it must not sync.
  if (!_staticBoundsStale) return _staticBounds;
  _staticBoundsStale = false;
  _staticBounds.reset();
  for (const Collider* c : _colliders) {
    if (!c->_object || c->_body || c->_isTrigger) continue;
    btVector3 min, max;
    c->_object->getCollisionShape()->getAabb(c->_object->getWorldTransform(), min, max);
    const Bounds box = Bounds::FromMinMax(FromBt(min), FromBt(max));
    if (_staticBounds)
      _staticBounds->Encapsulate(box);
    else
      _staticBounds = box;
  }
  return _staticBounds;
}

void PhysicsWorld::NearestRayTest(const Vector3& origin, const Vector3& dir, float length,
                                  RayCallback& callback) {
  const btTransform from(btMatrix3x3::getIdentity(), ToBt(origin));
  const btTransform to(btMatrix3x3::getIdentity(), ToBt(origin + dir * length));
  const auto visit = [&](const btDbvtNode* leaf) {
    auto* object = static_cast<btCollisionObject*>(
        static_cast<btBroadphaseProxy*>(leaf->data)->m_clientObject);
    if (callback.needsCollision(object->getBroadphaseHandle()))
      btCollisionWorld::rayTestSingle(from, to, object, object->getCollisionShape(),
                                      object->getWorldTransform(), callback);
    return std::min<btScalar>(callback._distance, callback.m_closestHitFraction * length);
  };
  btScalar reach = length;
  for (const btDbvt& tree : static_cast<btDbvtBroadphase&>(*_broadphase).m_sets)
    reach = _rayWalk->Walk(tree, from.getOrigin(), ToBt(dir), reach, visit);
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                           std::uint32_t layerMask, QueryTriggerInteraction triggers) {
  RaycastHit hit;
  return Raycast(origin, direction, maxDistance, hit, layerMask, triggers);
}

std::size_t PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                     float maxDistance, std::vector<RaycastHit>& hits,
                                     std::uint32_t layerMask, QueryTriggerInteraction triggers) {
  hits.clear();
  const Vector3 dir = Direction(direction);
  if (dir == Vector3::zero() || !(maxDistance > 0)) return 0;
  Sync();
  const float length = QueryDistance(maxDistance);
  RayCallback callback(*this, origin, dir, length, layerMask, triggers, &hits);
  _dynamics->rayTest(ToBt(origin), ToBt(origin + dir * length), callback);
  for (RaycastHit& hit : hits)
    FillHit(hit, *hit.collider, origin + dir * hit.distance, hit.normal, hit.distance);
  for (Collider* c : _rayColliders) {
    float distance = 0;
    Vector3 normal;
    if (Accepts(*c, layerMask, triggers) && c->Raycast(origin, dir, length, distance, normal))
      FillHit(hits.emplace_back(), *c, origin + dir * distance, normal, distance);
  }
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.distance < b.distance;
  });
  // A mesh may report several of its triangles; each collider counts once, at its nearest.
  for (std::size_t i = 0; i < hits.size(); ++i)
    for (std::size_t j = hits.size(); j-- > i + 1;)
      if (hits[j].collider == hits[i].collider) hits.erase(hits.begin() + std::ptrdiff_t(j));
  return hits.size();
}

bool PhysicsWorld::Sweep(const btConvexShape& shape, const Vector3& from, const Vector3& direction,
                         float maxDistance, RaycastHit& hit, std::uint32_t mask,
                         QueryTriggerInteraction triggers) {
  const Vector3 dir = Direction(direction);
  if (dir == Vector3::zero() || !(maxDistance > 0)) return false;
  Sync();
  const float length = QueryDistance(maxDistance);
  return SweepFrom(shape, from, Quaternion::identity(), dir, length, hit, mask, triggers);
}

bool PhysicsWorld::SweepFrom(const btConvexShape& shape, const Vector3& from,
                             const Quaternion& rotation, const Vector3& dir, float length,
                             RaycastHit& hit, std::uint32_t mask,
                             QueryTriggerInteraction triggers) {
  SweepCallback callback(*this, mask, triggers);
  _dynamics->convexSweepTest(&shape, ToBt(from, rotation), ToBt(from + dir * length, rotation),
                             callback, 0);
  if (!callback._collider) return false;
  FillHit(hit, *callback._collider, callback._point, callback._normal,
          callback.m_closestHitFraction * length);
  return true;
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                              RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
                              QueryTriggerInteraction triggers) {
  const btSphereShape sphere(std::max(radius, 1e-4f));
  return Sweep(sphere, origin, direction, maxDistance, hit, layerMask, triggers);
}

bool PhysicsWorld::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius,
                               const Vector3& direction, RaycastHit& hit, float maxDistance,
                               std::uint32_t layerMask, QueryTriggerInteraction triggers) {
  const Vector3 axis = point2 - point1;
  const float segment = axis.magnitude();
  if (segment < 1e-5f)
    return SphereCast(point1, radius, direction, hit, maxDistance, layerMask, triggers);
  const Vector3 dir = Direction(direction);
  if (dir == Vector3::zero() || !(maxDistance > 0)) return false;
  Sync();
  const btCapsuleShape capsule(std::max(radius, 1e-4f), segment);
  const Quaternion rotation = Quaternion::FromToRotation(Vector3::up(), axis);
  return SweepFrom(capsule, (point1 + point2) * 0.5f, rotation, dir, QueryDistance(maxDistance),
                   hit, layerMask, triggers);
}

std::size_t PhysicsWorld::OverlapSphere(const Vector3& position, float radius,
                                        std::vector<Collider*>& results, std::uint32_t layerMask,
                                        QueryTriggerInteraction triggers) {
  results.clear();
  if (!(radius >= 0)) return 0;
  Sync();
  _querySphere->setUnscaledRadius(std::max(radius, 1e-4f));
  _queryObject->setWorldTransform(ToBt(position, Quaternion::identity()));
  OverlapCallback callback(*this, *_queryObject, layerMask, triggers, results);
  _dynamics->contactTest(_queryObject.get(), callback);
  std::sort(results.begin(), results.end(),
            [](const Collider* a, const Collider* b) { return a->_id < b->_id; });
  return results.size();
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  if (&a == &b) return;
  const PairKey key{std::min(a._id, b._id), std::max(a._id, b._id)};
  if (ignore)
    _ignored.insert(key);
  else
    _ignored.erase(key);
  Sync();
  btCollisionObject* oa = ObjectOf(a);
  btCollisionObject* ob = ObjectOf(b);
  if (!oa || !ob || oa == ob) return;
  oa->setIgnoreCollisionCheck(ob, ignore);
  ob->setIgnoreCollisionCheck(oa, ignore);
  if (ignore && oa->getBroadphaseHandle() && ob->getBroadphaseHandle())
    _dynamics->getPairCache()->removeOverlappingPair(oa->getBroadphaseHandle(),
                                                     ob->getBroadphaseHandle(), _dispatcher.get());
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
  return _ignored.contains(PairKey{std::min(a._id, b._id), std::max(a._id, b._id)});
}

void PhysicsWorld::CollectGeometry(std::uint32_t layerMask, std::vector<Vector3>& vertices,
                                   std::vector<int>& indices) const {
  for (const Collider* c : _colliders) {
    if (c->_isTrigger || c->_broken || !c->isActiveAndEnabled()) continue;
    const int layer = c->gameObject().layer();
    if (layer < 0 || layer >= Layers::kCount || !(layerMask & (1u << layer))) continue;
    c->AppendTriangles(vertices, indices);
  }
}

}  // namespace engine
