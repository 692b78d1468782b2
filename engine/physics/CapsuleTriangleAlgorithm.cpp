#include "engine/physics/CapsuleTriangleAlgorithm.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

namespace engine {

namespace {

// As for the box: a nudge along the segment, the golden-section steps below it, and how far
// (a fraction of the segment) an end must lie from the deepest point to add to it.
constexpr btScalar kNudge = 1e-3f;
constexpr int kNarrowings = 15;
constexpr btScalar kApart = 0.1f;

// The nearest point of triangle abc to p, by the regions of its corners, edges and face.
btVector3 ClosestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b,
                            const btVector3& c) {
  const btVector3 ab = b - a, ac = c - a, ap = p - a;
  const btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
  if (d1 <= 0 && d2 <= 0) return a;
  const btVector3 bp = p - b;
  const btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
  if (d3 >= 0 && d4 <= d3) return b;
  const btScalar vc = d1 * d4 - d3 * d2;
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  const btVector3 cp = p - c;
  const btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
  if (d6 >= 0 && d5 <= d6) return c;
  const btScalar vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  const btScalar va = d3 * d6 - d5 * d4;
  if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0)
    return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  const btScalar scale = 1 / (va + vb + vc);
  return a + ab * (vb * scale) + ac * (vc * scale);
}

struct Probe {
  btScalar distance;
  btVector3 onTriangle;
  btVector3 normal;
};

// The signed distance at p to the ground under the triangle (the triangle with the space below
// it, `up` pointing out): above or under the face, straight out through it; above an edge or a
// corner, out from that; below the ground beside the face, out sideways.
struct Ground {
  const btVector3 (&corners)[3];
  btVector3 up;
  btScalar margin;

  Probe Measure(const btVector3& p) const {
    const btVector3& a = corners[0];
    const btScalar height = up.dot(p - a);
    const btVector3 inPlane = p - up * height;
    const btVector3 nearest = ClosestOnTriangle(inPlane, a, corners[1], corners[2]);
    const btVector3 aside = inPlane - nearest;
    const btScalar sideways = aside.length();
    constexpr btScalar kOnFace = 1e-6f;
    if (sideways <= kOnFace) return {height - margin, inPlane + up * margin, up};
    if (height > 0) {
      const btVector3 out = p - nearest;
      const btScalar length = out.length();
      const btVector3 normal = out / length;
      return {length - margin, nearest + normal * margin, normal};
    }
    const btVector3 normal = aside / sideways;
    return {sideways - margin, nearest + up * height + normal * margin, normal};
  }
};

}  // namespace

CapsuleTriangleAlgorithm::CapsuleTriangleAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* capsule,
                                                   const btCollisionObjectWrapper* triangle)
    : btActivatingCollisionAlgorithm(info, capsule, triangle), _manifold(info.m_manifold) {
  if (!_manifold &&
      m_dispatcher->needsCollision(capsule->getCollisionObject(), triangle->getCollisionObject())) {
    _manifold =
        m_dispatcher->getNewManifold(capsule->getCollisionObject(), triangle->getCollisionObject());
    _ownManifold = true;
  }
}

CapsuleTriangleAlgorithm::~CapsuleTriangleAlgorithm() {
  if (_ownManifold && _manifold) m_dispatcher->releaseManifold(_manifold);
}

void CapsuleTriangleAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
  if (_manifold && _ownManifold) manifolds.push_back(_manifold);
}

void CapsuleTriangleAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                                const btCollisionObjectWrapper* body1,
                                                const btDispatcherInfo&, btManifoldResult* result) {
  if (!_manifold) return;
  const bool capsuleFirst = body0->getCollisionShape()->getShapeType() == CAPSULE_SHAPE_PROXYTYPE;
  const btCollisionObjectWrapper* capsule = capsuleFirst ? body0 : body1;
  const btCollisionObjectWrapper* triangle = capsuleFirst ? body1 : body0;
  const auto& shape = static_cast<const btTriangleShape&>(*triangle->getCollisionShape());
  result->setPersistentManifold(_manifold);
  // The manifold holds the capsule first and the triangle's object second.
  const Contacts contacts =
      Collide(static_cast<const btCapsuleShape&>(*capsule->getCollisionShape()),
              capsule->getWorldTransform(), shape.m_vertices1, shape.getMargin(),
              triangle->getWorldTransform());
  for (int i = 0; i < contacts.count; ++i) {
    const Contact& c = contacts.points[i];
    result->addContactPoint(c.normal, c.onTriangle, c.distance);
  }
  if (_ownManifold) result->refreshContactPoints();
}

CapsuleTriangleAlgorithm::Contacts CapsuleTriangleAlgorithm::Collide(
    const btCapsuleShape& capsule, const btTransform& capsulePose, const btVector3 (&corners)[3],
    btScalar margin, const btTransform& trianglePose) {
  Contacts contacts;
  btVector3 up = (corners[1] - corners[0]).cross(corners[2] - corners[0]);
  if (up.length2() < SIMD_EPSILON * SIMD_EPSILON) return contacts;  // no face to stand on
  up.normalize();
  const btScalar radius = capsule.getRadius();
  btVector3 tip(0, 0, 0);
  tip[capsule.getUpAxis()] = capsule.getHalfHeight();
  // The capsule's core segment in the triangle's space.
  const btTransform toTriangle = trianglePose.inverseTimes(capsulePose);
  const btVector3 start = toTriangle(-tip);
  const btVector3 along = toTriangle(tip) - start;
  if (up.dot(start + along * 0.5f - corners[0]) < 0) up = -up;
  const Ground ground{corners, up, margin};
  const auto at = [&](btScalar t) { return ground.Measure(start + along * t).distance; };

  // The deepest point, found as for the box: an end when the distance grows on leaving it,
  // otherwise the bottom that a golden-section search narrows down to.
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

  const auto add = [&](btScalar t) {
    const Probe probe = ground.Measure(start + along * t);
    contacts.points[contacts.count++] = {trianglePose(probe.onTriangle),
                                         trianglePose.getBasis() * probe.normal,
                                         probe.distance - radius};
  };
  add(deepest);
  if (along.length2() > SIMD_EPSILON) {
    if (deepest > kApart) add(0);
    if (deepest < 1 - kApart) add(1);
  }
  return contacts;
}

btCollisionAlgorithm* CapsuleTriangleAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
  void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleTriangleAlgorithm));
  return m_swapped ? new (memory) CapsuleTriangleAlgorithm(info, body1, body0)
                   : new (memory) CapsuleTriangleAlgorithm(info, body0, body1);
}

}  // namespace engine
