#pragma once

#include <LinearMath/btTransform.h>

#include "engine/physics/SegmentContactAlgorithm.h"

class btBoxShape;
class btCapsuleShape;

namespace engine {

// Contacts between a capsule and a box, worked out from the box's distance along the capsule's
// core segment rather than by Bullet's general convex search. A limb lying on the ground gets
// both of its ends as contacts in the same step, so it rests at once instead of rocking on one
// point, and each test costs a fraction of the general one: limbs on the ground were a tenth of
// a busy battle's frame.
class CapsuleBoxAlgorithm : public SegmentContactAlgorithm {
 public:
  using SegmentContactAlgorithm::SegmentContactAlgorithm;

  void processCollision(const btCollisionObjectWrapper* body0,
                        const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                        btManifoldResult* result) override;

  // The deepest point first, always present; `onSurface` is on the box.
  static Contacts Collide(const btCapsuleShape& capsule, const btTransform& capsulePose,
                          const btBoxShape& box, const btTransform& boxPose);

  using CreateFunc = SegmentContactAlgorithm::CreateFunc<CapsuleBoxAlgorithm>;
};

}  // namespace engine
