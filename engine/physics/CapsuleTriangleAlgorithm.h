#pragma once

#include <LinearMath/btTransform.h>

#include "engine/physics/SegmentContactAlgorithm.h"

class btCapsuleShape;

namespace engine {

// Contacts between a capsule and one triangle of a terrain or a mesh, worked out from the
// triangle's distance along the capsule's core segment rather than by Bullet's general convex
// search, as CapsuleBoxAlgorithm meets a box. The triangle counts as the top of the ground under
// it, on the side where the capsule's middle is, so a point sunk below it comes back up through
// it. Limbs on the hills cost a tenth of a map's frame, more than half of it in the general
// search, run for each triangle under each limb; this test costs about half as much.
class CapsuleTriangleAlgorithm : public SegmentContactAlgorithm {
 public:
  using SegmentContactAlgorithm::SegmentContactAlgorithm;

  void processCollision(const btCollisionObjectWrapper* body0,
                        const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                        btManifoldResult* result) override;

  // The deepest point first, none only for a triangle without a face; `onSurface` is on the
  // triangle, and `normal` points away from the ground under it. `corners` are in the
  // triangle's own space, placed by `trianglePose`; `margin` rounds it.
  static Contacts Collide(const btCapsuleShape& capsule, const btTransform& capsulePose,
                          const btVector3 (&corners)[3], btScalar margin,
                          const btTransform& trianglePose);

  using CreateFunc = SegmentContactAlgorithm::CreateFunc<CapsuleTriangleAlgorithm>;
};

}  // namespace engine
