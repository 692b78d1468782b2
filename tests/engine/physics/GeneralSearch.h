#pragma once

// Bullet's general convex search, the reference that the capsule's own contact tests are held
// to, and the random poses they are tried in.
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <random>

// A random turn, placed within `reach` of the origin along each axis.
inline btTransform RandomPose(std::mt19937& random, float reach) {
  std::uniform_real_distribution<float> unit(-1, 1);
  btQuaternion turn(unit(random), unit(random), unit(random), unit(random));
  if (turn.length2() < 1e-4f) turn = btQuaternion::getIdentity();
  return btTransform(turn.normalized(),
                     btVector3(unit(random), unit(random), unit(random)) * reach);
}

// The closest points of two convex shapes (GJK, and EPA where they overlap), seen from `a`: the
// normal points from b toward a, the point lies on b.
inline btPointCollector GeneralSearch(const btConvexShape& a, const btTransform& poseA,
                                      const btConvexShape& b, const btTransform& poseB) {
  btVoronoiSimplexSolver simplex;
  btGjkEpaPenetrationDepthSolver epa;
  btGjkPairDetector search(&a, &b, &simplex, &epa);
  btGjkPairDetector::ClosestPointInput input;
  input.m_transformA = poseA;
  input.m_transformB = poseB;
  btPointCollector result;
  search.getClosestPoints(input, result, nullptr);
  return result;
}
