#pragma once

// What the tests of the capsule's own contact algorithms share: Bullet's general convex search,
// the reference they are held to, the random poses they are tried in, and the check of a capsule
// lying flat on the ground.
#include <gtest/gtest.h>

#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <cmath>
#include <random>

#include "engine/physics/SegmentContactAlgorithm.h"

// A random turn, placed within `reach` of the origin along each axis.
inline btTransform RandomPose(std::mt19937& random, float reach) {
  std::uniform_real_distribution<float> unit(-1, 1);
  // The arguments of one call are drawn in an order of the compiler's choosing (last to first
  // by GCC for x86-64, first to last for ARM64), so each draw is a statement of its own, last
  // to first as the cases were first made, and both machines test the same cases.
  const float w = unit(random), z = unit(random), y = unit(random), x = unit(random);
  btQuaternion turn(x, y, z, w);
  if (turn.length2() < 1e-4f) turn = btQuaternion::getIdentity();
  const float tz = unit(random), ty = unit(random), tx = unit(random);
  return btTransform(turn.normalized(), btVector3(tx, ty, tz) * reach);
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

// A capsule 0.4 long lying along x on ground whose top is at y = 0, a little tilted, 1 cm in:
// it touches at both ends at once, pushed straight up, the deeper end first.
inline void ExpectRestingOnBothEnds(const engine::SegmentContactAlgorithm::Contacts& flat) {
  ASSERT_EQ(flat.count, 2);
  for (int k = 0; k < 2; ++k) {
    EXPECT_NEAR(flat.points[k].normal.y(), 1, 1e-5f);
    EXPECT_NEAR(flat.points[k].onSurface.y(), 0, 1e-5f);
    EXPECT_NEAR(std::fabs(flat.points[k].onSurface.x()), 0.2f, 0.01f) << "at an end";
    EXPECT_NEAR(flat.points[k].distance, -0.01f, 0.005f);
  }
  EXPECT_LT(flat.points[0].distance, flat.points[1].distance) << "the deepest first";
}
