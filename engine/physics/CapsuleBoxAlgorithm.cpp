/*
 * Finds the contacts of a capsule and a box by treating the capsule as a segment with a radius.
 * processCollision unwraps Bullet's two objects and passes them to Collide, which brings the
 * segment into the box's space and lets ContactsAlong probe it with Measure, a signed distance
 * that is negative inside the box.
 */
#include "engine/physics/CapsuleBoxAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

namespace engine {

namespace {

// The box's signed distance at a point, in the box's own space.
SegmentContactAlgorithm::Probe Measure(const btVector3& p, const btVector3& half) {
  const btVector3 beyond(btFabs(p.x()) - half.x(), btFabs(p.y()) - half.y(),
                         btFabs(p.z()) - half.z());
  // One positive component is enough to be outside. Clamping then gives the nearest box point: for
  // half extents 1, (2, 0.5, 0) goes to (1, 0.5, 0), at distance 1.
  if (beyond.x() > 0 || beyond.y() > 0 || beyond.z() > 0) {
    btVector3 onBox = p;
    for (int i = 0; i < 3; ++i)
      onBox[i] = btClamped(p[i], -half[i], half[i]);
    const btVector3 out = p - onBox;
    const btScalar length = out.length();
    // A point almost on the surface gives no usable direction to divide by, so it falls through to
    // the face case.
    if (length > SIMD_EPSILON) return {length, onBox, out / length};
  }
  // Inside, or on the surface: out through the nearest face.
  const int axis = beyond.maxAxis();
  // The largest of the components is the shallowest face. For half extents 1, (0.9, 0, 0) gives
  // -0.1 through +x; a point at exactly 0 takes the positive side, so the normal is never zero.
  const btScalar side = p[axis] >= 0 ? 1 : -1;
  btVector3 onBox = p;
  onBox[axis] = side * half[axis];
  btVector3 normal(0, 0, 0);
  normal[axis] = side;
  return {beyond[axis], onBox, normal};
}

}  // namespace

void CapsuleBoxAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                           const btCollisionObjectWrapper* body1,
                                           const btDispatcherInfo&, btManifoldResult* result) {
  Process(body0, body1, *result,
          [](const btCollisionObjectWrapper& capsule, const btCollisionObjectWrapper& box) {
            // The casts are unchecked: they hold only while the first object is a capsule and the
            // second a box.
            return Collide(static_cast<const btCapsuleShape&>(*capsule.getCollisionShape()),
                           capsule.getWorldTransform(),
                           static_cast<const btBoxShape&>(*box.getCollisionShape()),
                           box.getWorldTransform());
          });
}

CapsuleBoxAlgorithm::Contacts CapsuleBoxAlgorithm::Collide(const btCapsuleShape& capsule,
                                                           const btTransform& capsulePose,
                                                           const btBoxShape& box,
                                                           const btTransform& boxPose) {
  // Bullet keeps a box's half extents less its margin; with the margin added back, Measure sees
  // the full box.
  const btVector3 half = box.getHalfExtentsWithMargin();
  return ContactsAlong(CoreIn(capsule, capsulePose, boxPose), capsule.getRadius(), boxPose,
                       [&](const btVector3& p) { return Measure(p, half); });
}

}  // namespace engine
