#pragma once

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <LinearMath/btTransform.h>

#include <array>

class btCapsuleShape;
class btPersistentManifold;

namespace engine {

// Contacts between a capsule and one triangle of a terrain or a mesh, worked out from the
// triangle's distance along the capsule's core segment rather than by Bullet's general convex
// search, as CapsuleBoxAlgorithm meets a box. The triangle counts as the top of the ground under
// it, on the side where the capsule's middle is, so a point sunk below it comes back up through
// it. Limbs on the hills cost a tenth of a map's frame, more than half of it in the general
// search, run for each triangle under each limb; this test costs about half as much.
class CapsuleTriangleAlgorithm : public btActivatingCollisionAlgorithm {
 public:
  CapsuleTriangleAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                           const btCollisionObjectWrapper* capsule,
                           const btCollisionObjectWrapper* triangle);
  ~CapsuleTriangleAlgorithm() override;

  void processCollision(const btCollisionObjectWrapper* body0,
                        const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                        btManifoldResult* result) override;
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1;
  }
  void getAllContactManifolds(btManifoldArray& manifolds) override;

  // One contact between the capsule's surface and the triangle, in world space.
  struct Contact {
    btVector3 onTriangle;
    btVector3 normal;   // away from the ground, toward the capsule
    btScalar distance;  // between the surfaces; negative where they overlap
  };
  // The deepest point of the capsule's segment, then its two ends where they lie apart from it:
  // up to three contacts, the first always present.
  struct Contacts {
    std::array<Contact, 3> points;
    int count = 0;
  };
  // `corners` in the triangle's own space, placed by `trianglePose`; `margin` rounds it.
  static Contacts Collide(const btCapsuleShape& capsule, const btTransform& capsulePose,
                          const btVector3 (&corners)[3], btScalar margin,
                          const btTransform& trianglePose);

  struct CreateFunc : btCollisionAlgorithmCreateFunc {
    explicit CreateFunc(bool swapped) { m_swapped = swapped; }
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override;
  };

 private:
  btPersistentManifold* _manifold = nullptr;
  bool _ownManifold = false;
};

}  // namespace engine
