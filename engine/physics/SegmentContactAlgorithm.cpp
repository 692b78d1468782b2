/*
 * Handles the manifold and the order of the pair for contact algorithms between a capsule and
 * another shape. Begin has to run before Report, because it points the result at the manifold that
 * Report fills. The capsule's core is expressed in the other shape's space, where distances are
 * measured.
 */
#include "engine/physics/SegmentContactAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

namespace engine {

SegmentContactAlgorithm::SegmentContactAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                                 const btCollisionObjectWrapper* capsule,
                                                 const btCollisionObjectWrapper* other)
    : btActivatingCollisionAlgorithm(info, capsule, other), _manifold(info.m_manifold) {
  // If the caller brings no manifold and the dispatcher rules the pair out, none is made and Begin
  // returns false.
  if (!_manifold &&
      m_dispatcher->needsCollision(capsule->getCollisionObject(), other->getCollisionObject())) {
    _manifold =
        m_dispatcher->getNewManifold(capsule->getCollisionObject(), other->getCollisionObject());
    _ownManifold = true;
  }
}

SegmentContactAlgorithm::~SegmentContactAlgorithm() {
  if (_ownManifold && _manifold) m_dispatcher->releaseManifold(_manifold);
}

void SegmentContactAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
  // A borrowed manifold is neither listed here nor released in the destructor; both are left to
  // its owner.
  if (_manifold && _ownManifold) manifolds.push_back(_manifold);
}

std::pair<const btCollisionObjectWrapper*, const btCollisionObjectWrapper*>
SegmentContactAlgorithm::Sides(const btCollisionObjectWrapper* body0,
                               const btCollisionObjectWrapper* body1) {
  // Only the first shape is tested: two capsules keep their order, and otherwise the second is
  // taken to be the capsule.
  if (body0->getCollisionShape()->getShapeType() == CAPSULE_SHAPE_PROXYTYPE) return {body0, body1};
  return {body1, body0};
}

bool SegmentContactAlgorithm::Begin(btManifoldResult& result) {
  if (!_manifold) return false;
  result.setPersistentManifold(_manifold);
  return true;
}

void SegmentContactAlgorithm::Report(btManifoldResult& result, const Contacts& contacts) {
  for (int i = 0; i < contacts.count; ++i) {
    const Contact& c = contacts.points[i];
    result.addContactPoint(c.normal, c.onSurface, c.distance);
  }
  if (_ownManifold) result.refreshContactPoints();
}

SegmentContactAlgorithm::Segment SegmentContactAlgorithm::CoreIn(const btCapsuleShape& capsule,
                                                                 const btTransform& capsulePose,
                                                                 const btTransform& pose) {
  btVector3 tip(0, 0, 0);
  // The half height leaves out the round caps. At 0.5 along y, with equal poses, the core starts
  // at (0, -0.5, 0) and runs (0, 1, 0).
  tip[capsule.getUpAxis()] = capsule.getHalfHeight();
  const btTransform toOther = pose.inverseTimes(capsulePose);
  const btVector3 start = toOther(-tip);
  return {start, toOther(tip) - start};
}

}  // namespace engine
