#include "engine/physics/CapsuleBoxAlgorithm.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

namespace engine {

namespace {

// A step along the segment small beside any limb (a thousandth of its length): if the box's
// distance grows over it, the distance, convex along the segment, grows all the way.
constexpr btScalar kNudge = 1e-3f;
// Golden-section steps that narrow the rest of the segment to below one nudge.
constexpr int kNarrowings = 15;
// An end closer than this (a fraction of the segment) to the deepest point adds nothing to it.
constexpr btScalar kApart = 0.1f;

// The box's signed distance at a point, in the box's own space: the nearest point of its
// surface and the way out of it there.
struct Probe {
  btScalar distance;
  btVector3 onBox;
  btVector3 normal;
};

Probe Measure(const btVector3& p, const btVector3& half) {
  const btVector3 beyond(btFabs(p.x()) - half.x(), btFabs(p.y()) - half.y(),
                         btFabs(p.z()) - half.z());
  if (beyond.x() > 0 || beyond.y() > 0 || beyond.z() > 0) {
    btVector3 onBox = p;
    for (int i = 0; i < 3; ++i)
      onBox[i] = btClamped(p[i], -half[i], half[i]);
    const btVector3 out = p - onBox;
    const btScalar length = out.length();
    if (length > SIMD_EPSILON) return {length, onBox, out / length};
  }
  // Inside, or on the surface: out through the nearest face.
  const int axis = beyond.maxAxis();
  const btScalar side = p[axis] >= 0 ? 1 : -1;
  btVector3 onBox = p;
  onBox[axis] = side * half[axis];
  btVector3 normal(0, 0, 0);
  normal[axis] = side;
  return {beyond[axis], onBox, normal};
}

}  // namespace

CapsuleBoxAlgorithm::CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                         const btCollisionObjectWrapper* capsule,
                                         const btCollisionObjectWrapper* box)
    : btActivatingCollisionAlgorithm(info, capsule, box), _manifold(info.m_manifold) {
  if (!_manifold &&
      m_dispatcher->needsCollision(capsule->getCollisionObject(), box->getCollisionObject())) {
    _manifold =
        m_dispatcher->getNewManifold(capsule->getCollisionObject(), box->getCollisionObject());
    _ownManifold = true;
  }
}

CapsuleBoxAlgorithm::~CapsuleBoxAlgorithm() {
  if (_ownManifold && _manifold) m_dispatcher->releaseManifold(_manifold);
}

void CapsuleBoxAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
  if (_manifold && _ownManifold) manifolds.push_back(_manifold);
}

void CapsuleBoxAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                           const btCollisionObjectWrapper* body1,
                                           const btDispatcherInfo&, btManifoldResult* result) {
  if (!_manifold) return;
  const bool capsuleFirst = body0->getCollisionShape()->getShapeType() == CAPSULE_SHAPE_PROXYTYPE;
  const btCollisionObjectWrapper* capsule = capsuleFirst ? body0 : body1;
  const btCollisionObjectWrapper* box = capsuleFirst ? body1 : body0;
  result->setPersistentManifold(_manifold);
  // The manifold holds the capsule first and the box second, whichever way the pair came.
  const Contacts contacts =
      Collide(static_cast<const btCapsuleShape&>(*capsule->getCollisionShape()),
              capsule->getWorldTransform(),
              static_cast<const btBoxShape&>(*box->getCollisionShape()), box->getWorldTransform());
  for (int i = 0; i < contacts.count; ++i) {
    const Contact& c = contacts.points[i];
    result->addContactPoint(c.normal, c.onBox, c.distance);
  }
  if (_ownManifold) result->refreshContactPoints();
}

CapsuleBoxAlgorithm::Contacts CapsuleBoxAlgorithm::Collide(const btCapsuleShape& capsule,
                                                           const btTransform& capsulePose,
                                                           const btBoxShape& box,
                                                           const btTransform& boxPose) {
  const btVector3 half = box.getHalfExtentsWithMargin();
  const btScalar radius = capsule.getRadius();
  btVector3 tip(0, 0, 0);
  tip[capsule.getUpAxis()] = capsule.getHalfHeight();
  // The capsule's core segment in the box's space.
  const btTransform toBox = boxPose.inverseTimes(capsulePose);
  const btVector3 start = toBox(-tip);
  const btVector3 along = toBox(tip) - start;
  const auto at = [&](btScalar t) { return Measure(start + along * t, half).distance; };

  // The deepest point: the distance is convex along the segment, so an end is deepest when the
  // distance grows on leaving it, and otherwise a golden-section search finds the bottom.
  btScalar deepest = 0;
  if (along.length2() > SIMD_EPSILON && at(kNudge) < at(0)) {
    if (at(1 - kNudge) >= at(1)) {
      deepest = 1;
    } else {
      constexpr btScalar kGolden = 0.618034f;
      btScalar low = kNudge, high = 1 - kNudge;
      btScalar left = high - kGolden * (high - low), right = low + kGolden * (high - low);
      btScalar atLeft = at(left), atRight = at(right);
      for (int i = 0; i < kNarrowings; ++i) {
        if (atLeft < atRight) {
          high = right;
          right = left;
          atRight = atLeft;
          left = high - kGolden * (high - low);
          atLeft = at(left);
        } else {
          low = left;
          left = right;
          atLeft = atRight;
          right = low + kGolden * (high - low);
          atRight = at(right);
        }
      }
      deepest = (low + high) / 2;
    }
  }

  Contacts contacts;
  const auto add = [&](btScalar t) {
    const Probe probe = Measure(start + along * t, half);
    contacts.points[contacts.count++] = {boxPose(probe.onBox), boxPose.getBasis() * probe.normal,
                                         probe.distance - radius};
  };
  add(deepest);
  if (along.length2() > SIMD_EPSILON) {
    if (deepest > kApart) add(0);
    if (deepest < 1 - kApart) add(1);
  }
  return contacts;
}

btCollisionAlgorithm* CapsuleBoxAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
  void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleBoxAlgorithm));
  return m_swapped ? new (memory) CapsuleBoxAlgorithm(info, body1, body0)
                   : new (memory) CapsuleBoxAlgorithm(info, body0, body1);
}

}  // namespace engine
