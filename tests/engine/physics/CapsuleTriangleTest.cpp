#include <gtest/gtest.h>

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>

#include <cmath>
#include <random>

#include "CapsuleChecks.h"
#include "engine/physics/CapsuleTriangleAlgorithm.h"

using engine::CapsuleTriangleAlgorithm;

// Above the triangle's face side, the deepest contact agrees with Bullet's general convex
// search on capsules of every length and turn over triangles of every shape: over the face, its
// edges and its corners. Sunk in, the capsule is pushed back out on the side its middle is on.
TEST(CapsuleTriangle, DeepestContactAgreesWithTheGeneralSearch) {
  std::mt19937 random(11);
  std::uniform_real_distribution<float> size(0.05f, 1.0f), corner(-1, 1);
  int compared = 0, sunk = 0;
  for (int i = 0; i < 4000; ++i) {
    // Drawn last to first, as RandomPose says why.
    const float height = size(random), radius = size(random) * 0.3f;
    btCapsuleShape capsule(radius, height);
    const btVector3 corners[3] = {{corner(random), corner(random) * 0.2f, corner(random)},
                                  {corner(random), corner(random) * 0.2f, corner(random)},
                                  {corner(random), corner(random) * 0.2f, corner(random)}};
    btTriangleShape triangle(corners[0], corners[1], corners[2]);
    triangle.setMargin(0);
    const btTransform capsulePose = RandomPose(random, 1.0f);
    const btTransform trianglePose = RandomPose(random, 0.3f);
    btVector3 up = (corners[1] - corners[0]).cross(corners[2] - corners[0]);
    if (up.length() < 0.05f) continue;  // a sliver
    up.normalize();

    const btPointCollector expected = GeneralSearch(capsule, capsulePose, triangle, trianglePose);
    ASSERT_TRUE(expected.m_hasResult) << "case " << i;

    const auto contacts =
        CapsuleTriangleAlgorithm::Collide(capsule, capsulePose, corners, 0, trianglePose);
    ASSERT_GE(contacts.count, 1);
    const auto& deepest = contacts.points[0];
    // The capsule's ends, heights over the triangle's plane on its middle's side.
    const btTransform toTriangle = trianglePose.inverseTimes(capsulePose);
    btVector3 tip(0, 0, 0);
    tip[capsule.getUpAxis()] = capsule.getHalfHeight();
    const btVector3 a = toTriangle(-tip), b = toTriangle(tip);
    const btScalar side = up.dot((a + b) * 0.5f - corners[0]) >= 0 ? 1 : -1;
    const btScalar low = std::min(side * up.dot(a - corners[0]), side * up.dot(b - corners[0]));
    if (low > 0 && expected.m_distance > 0.01f) {
      ++compared;
      EXPECT_NEAR(deepest.distance, expected.m_distance, 2e-3f) << "case " << i;
      EXPECT_GT(deepest.normal.dot(expected.m_normalOnBInWorld), 0.99f) << "case " << i;
      EXPECT_LT((deepest.onSurface - expected.m_pointInWorld).length(), 0.01f) << "case " << i;
    } else if (expected.m_distance < -0.01f && low < 0) {
      ++sunk;
      EXPECT_LT(deepest.distance, 0) << "case " << i;
    }
    for (int k = 0; k < contacts.count; ++k)
      EXPECT_NEAR(contacts.points[k].normal.length(), 1, 1e-4f);
  }
  EXPECT_GT(compared, 500);
  EXPECT_GT(sunk, 100);
}

// A capsule lying on a triangle touches it at both ends at once, pushed up; a capsule sunk
// through it with its middle above is pushed up too, never down through the ground.
TEST(CapsuleTriangle, LyingCapsuleTouchesAtBothEndsAndSunkEndsComeUp) {
  btCapsuleShape capsule(0.1f, 0.4f);
  const btVector3 corners[3] = {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 0}};
  const btTransform ground = btTransform::getIdentity();
  const btTransform lying(btQuaternion(btVector3(0, 0, 1), SIMD_HALF_PI + 0.02f),
                          btVector3(0, 0.09f, 0));
  ExpectRestingOnBothEnds(CapsuleTriangleAlgorithm::Collide(capsule, lying, corners, 0, ground));

  // Steeply through the ground, its lower end 0.3 below, its middle above.
  const btTransform through(btQuaternion(btVector3(0, 0, 1), 0.3f), btVector3(0, 0.05f, 0));
  const auto sunk = CapsuleTriangleAlgorithm::Collide(capsule, through, corners, 0, ground);
  ASSERT_GE(sunk.count, 1);
  EXPECT_NEAR(sunk.points[0].normal.y(), 1, 1e-5f);
  EXPECT_LT(sunk.points[0].distance, -0.2f);
}
