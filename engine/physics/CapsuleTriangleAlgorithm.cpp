/*
 * Finds the contacts of a capsule and a triangle by measuring from the capsule's core segment to a
 * solid that reaches down from the triangle. Collide works in the triangle's space: it picks the
 * side that counts as up, builds a Ground and lets ContactsAlong probe it. Ground.Measure splits
 * each point into a height over the plane and an offset beside the face, using ClosestOnTriangle
 * for the latter.
 */
#include "engine/physics/CapsuleTriangleAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>

namespace engine {

namespace {

// The nearest point of triangle abc to p, by the regions of its corners, edges and face.
btVector3 ClosestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b,
                            const btVector3& c) {
  const btVector3 ab = b - a, ac = c - a, ap = p - a;
  const btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
  // Behind `a` along both edges, so the corner itself is nearest. The tests run from corners to
  // edges to face, and each relies on the earlier ones having failed.
  if (d1 <= 0 && d2 <= 0) return a;
  const btVector3 bp = p - b;
  const btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
  if (d3 >= 0 && d4 <= d3) return b;
  const btScalar vc = d1 * d4 - d3 * d2;
  // Beside edge ab. d1 - d3 is the edge's squared length, so the fraction runs from 0 at `a` to 1
  // at `b`; with d1 = 1 and d3 = -3 it is a quarter of the way.
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  const btVector3 cp = p - c;
  const btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
  if (d6 >= 0 && d5 <= d6) return c;
  const btScalar vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  const btScalar va = d3 * d6 - d5 * d4;
  if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0)
    return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  // What remains lies over the face; the three areas, divided by their sum, weigh the corners.
  const btScalar scale = 1 / (va + vb + vc);
  return a + ab * (vb * scale) + ac * (vc * scale);
}

// The signed distance at p to the ground under the triangle (the triangle with the space below
// it, `up` pointing out): above or under the face, straight out through it; above an edge or a
// corner, out from that; below the ground beside the face, out sideways.
struct Ground {
  // A reference to the caller's array, so a Ground must not outlive the corners it was built from.
  const btVector3 (&corners)[3];
  btVector3 up;
  btScalar margin;

  SegmentContactAlgorithm::Probe Measure(const btVector3& p) const {
    const btVector3& a = corners[0];
    const btScalar height = up.dot(p - a);
    // Dropping the height first makes `aside` purely sideways, zero whenever the point is straight
    // above or below the face.
    const btVector3 inPlane = p - up * height;
    const btVector3 nearest = ClosestOnTriangle(inPlane, a, corners[1], corners[2]);
    const btVector3 aside = inPlane - nearest;
    const btScalar sideways = aside.length();
    constexpr btScalar kOnFace = 1e-6f;
    // With margin 0.04, a point 0.5 above the face measures 0.46 and one 0.1 below it -0.14, both
    // with normal `up`, so a sunken point is pushed out through the top. The tolerance also keeps
    // the division by `sideways` away from zero.
    if (sideways <= kOnFace) return {height - margin, inPlane + up * margin, up};
    if (height > 0) {
      const btVector3 out = p - nearest;
      const btScalar length = out.length();
      const btVector3 normal = out / length;
      return {length - margin, nearest + normal * margin, normal};
    }
    // At or below the plane the ground is a wall under the edge: the height is left out of the
    // distance, and the surface point is taken at the depth of `p`.
    const btVector3 normal = aside / sideways;
    return {sideways - margin, nearest + up * height + normal * margin, normal};
  }
};

}  // namespace

void CapsuleTriangleAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                                const btCollisionObjectWrapper* body1,
                                                const btDispatcherInfo&, btManifoldResult* result) {
  Process(body0, body1, *result,
          [](const btCollisionObjectWrapper& capsule, const btCollisionObjectWrapper& triangle) {
            // The corners are read straight from Bullet's shape, in its own space, which is why
            // the triangle's transform goes along with them.
            const auto& shape = static_cast<const btTriangleShape&>(*triangle.getCollisionShape());
            return Collide(static_cast<const btCapsuleShape&>(*capsule.getCollisionShape()),
                           capsule.getWorldTransform(), shape.m_vertices1, shape.getMargin(),
                           triangle.getWorldTransform());
          });
}

CapsuleTriangleAlgorithm::Contacts CapsuleTriangleAlgorithm::Collide(
    const btCapsuleShape& capsule, const btTransform& capsulePose, const btVector3 (&corners)[3],
    btScalar margin, const btTransform& trianglePose) {
  btVector3 up = (corners[1] - corners[0]).cross(corners[2] - corners[0]);
  // The cross product vanishes when corners coincide or lie in a line; it can't be normalized
  // then, so there are no contacts.
  if (up.length2() < SIMD_EPSILON * SIMD_EPSILON) return {};  // no face to stand on
  up.normalize();
  const Segment core = CoreIn(capsule, capsulePose, trianglePose);
  // Turns `up` toward the capsule's middle, so the winding of the corners doesn't matter. This has
  // to come before the Ground takes its copy.
  if (up.dot(core.At(0.5f) - corners[0]) < 0) up = -up;
  const Ground ground{corners, up, margin};
  return ContactsAlong(core, capsule.getRadius(), trianglePose,
                       [&](const btVector3& p) { return ground.Measure(p); });
}

}  // namespace engine
