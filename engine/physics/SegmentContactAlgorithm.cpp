#include "engine/physics/SegmentContactAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

namespace engine {

SegmentContactAlgorithm::SegmentContactAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                                 const btCollisionObjectWrapper* capsule,
                                                 const btCollisionObjectWrapper* other)
    : btActivatingCollisionAlgorithm(info, capsule, other), _manifold(info.m_manifold) {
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
  if (_manifold && _ownManifold) manifolds.push_back(_manifold);
}

std::pair<const btCollisionObjectWrapper*, const btCollisionObjectWrapper*>
SegmentContactAlgorithm::Sides(const btCollisionObjectWrapper* body0,
                               const btCollisionObjectWrapper* body1) {
  if (body0->getCollisionShape()->getShapeType() == CAPSULE_SHAPE_PROXYTYPE) return {body0, body1};
  return {body1, body0};
}

bool SegmentContactAlgorithm::Begin(btManifoldResult& result) {
  if (!_manifold) return false;
  result.setPersistentManifold(_manifold);
  return true;
}

void SegmentContactAlgorithm::End(btManifoldResult& result) {
  if (_ownManifold) result.refreshContactPoints();
}

}  // namespace engine
