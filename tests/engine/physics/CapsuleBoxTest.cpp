#include <gtest/gtest.h>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <cmath>
#include <random>

#include "CapsuleChecks.h"
#include "PhysicsScene.h"
#include "engine/physics/CapsuleBoxAlgorithm.h"

using engine::CapsuleBoxAlgorithm;
using engine::Vector3;

// The deepest contact agrees with Bullet's general convex search (GJK, and EPA where the two
// overlap) on capsules of every length and turn around boxes of every shape: apart, touching
// and sunk in, beside faces, edges and corners. Sunk in deeper than a step's fall, each point
// of the capsule is pushed out through its nearest face, which can take less than the search's
// single way out for the whole capsule; such contacts are never deeper than that.
TEST(CapsuleBox, DeepestContactAgreesWithTheGeneralSearch) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> size(0.05f, 1.0f);
  int apart = 0, shallow = 0, deep = 0;
  for (int i = 0; i < 4000; ++i) {
    // Drawn last to first, as RandomPose says why.
    const float height = size(random), radius = size(random) * 0.3f;
    btCapsuleShape capsule(radius, height);
    const float hz = size(random), hy = size(random), hx = size(random);
    btBoxShape box(btVector3(hx, hy, hz));
    box.setMargin(0);  // Bullet's search would otherwise round the box's edges
    const btTransform capsulePose = RandomPose(random, 1.5f);
    const btTransform boxPose = RandomPose(random, 0.5f);

    const btPointCollector expected = GeneralSearch(capsule, capsulePose, box, boxPose);
    ASSERT_TRUE(expected.m_hasResult) << "case " << i;

    const auto contacts = CapsuleBoxAlgorithm::Collide(capsule, capsulePose, box, boxPose);
    ASSERT_GE(contacts.count, 1);
    const auto& deepest = contacts.points[0];
    constexpr float kShallow = -0.05f;
    if (expected.m_distance >= kShallow) {
      (expected.m_distance < 0 ? shallow : apart) += 1;
      EXPECT_NEAR(deepest.distance, expected.m_distance, 2e-3f) << "case " << i;
    } else {
      ++deep;
      EXPECT_LT(deepest.distance, 0) << "case " << i;
      EXPECT_GT(deepest.distance, expected.m_distance - 2e-3f) << "case " << i;
    }
    if (expected.m_distance > 0.01f) {
      EXPECT_GT(deepest.normal.dot(expected.m_normalOnBInWorld), 0.99f) << "case " << i;
      EXPECT_LT((deepest.onSurface - expected.m_pointInWorld).length(), 0.01f) << "case " << i;
    }
    // Every contact's point lies on the box's surface, its normal is a unit vector.
    for (int k = 0; k < contacts.count; ++k) {
      const btVector3 local = boxPose.invXform(contacts.points[k].onSurface);
      const btVector3 half = box.getHalfExtentsWithMargin();
      const float out = std::max({std::fabs(local.x()) - half.x(), std::fabs(local.y()) - half.y(),
                                  std::fabs(local.z()) - half.z()});
      EXPECT_NEAR(out, 0, 1e-4f) << "case " << i << " contact " << k;
      EXPECT_NEAR(contacts.points[k].normal.length(), 1, 1e-4f);
    }
  }
  // Both kinds of case were met often enough to count.
  EXPECT_GT(apart, 800);
  EXPECT_GT(shallow, 50);
  EXPECT_GT(deep, 200);
}

// A capsule lying on a box touches it at both ends at once; standing, at its lower end only.
TEST(CapsuleBox, LyingCapsuleTouchesAtBothEnds) {
  btCapsuleShape capsule(0.1f, 0.4f);
  btBoxShape ground(btVector3(5, 0.5f, 5));
  const btTransform groundPose(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0));
  // Along x, resting 1 cm into the ground, a little tilted so one end is deeper.
  const btTransform lying(btQuaternion(btVector3(0, 0, 1), SIMD_HALF_PI + 0.02f),
                          btVector3(0, 0.09f, 0));
  ExpectRestingOnBothEnds(CapsuleBoxAlgorithm::Collide(capsule, lying, ground, groundPose));

  const btTransform standing(btQuaternion::getIdentity(), btVector3(0, 0.29f, 0));
  const auto upright = CapsuleBoxAlgorithm::Collide(capsule, standing, ground, groundPose);
  ASSERT_EQ(upright.count, 2);
  EXPECT_NEAR(upright.points[0].distance, -0.01f, 1e-5f);
  EXPECT_NEAR(upright.points[1].distance, 0.39f, 1e-5f) << "the top end, far off";
}

// In the world: capsules come to rest on boxes, whichever of the two is the moving body and
// whichever way the pair is listed.
TEST(CapsuleBox, BodiesRestOnEachOther) {
  struct Case {
    const char* what;
    bool capsuleMoves;
    Vector3 capsuleAt;
    Vector3 capsuleTurn;  // degrees
    float restsAt;        // height of the moving body's object
  };
  const Case cases[] = {
      {"a limb dropped lying", true, {0, 0.4f, 0}, {0, 30, 90}, 0.1f},
      {"a limb dropped standing", true, {0, 0.6f, 0}, {0, 0, 0}, 0.3f},
      {"a crate dropped on a lying pipe", false, {0, 0.1f, 0}, {0, 0, 90}, 0.45f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PhysicsScene scene;
    scene.Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    engine::GameObject& limb = scene.Object("Limb", c.capsuleAt);
    limb.transform().SetEulerAngles(c.capsuleTurn);
    auto& capsule = limb.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(0.1f);
    capsule.SetHeight(0.6f);
    engine::Transform* moving = &limb.transform();
    engine::Rigidbody* body = nullptr;
    if (c.capsuleMoves) {
      body = &scene.Body(capsule);
    } else {
      auto& crate = scene.Box("Crate", {0.05f, 0.8f, 0}, {0.5f, 0.5f, 0.5f});
      body = &scene.Body(crate);
      moving = &crate.transform();
    }
    scene.Steps(150);
    EXPECT_NEAR(moving->position().y, c.restsAt, 0.015f);
    EXPECT_LT(body->velocity().magnitude(), 0.01f);
    EXPECT_TRUE(body->IsSleeping());
    if (c.capsuleMoves) {
      const Vector3 up = moving->rotation() * Vector3{0, 1, 0};
      EXPECT_LT(std::fabs(std::fabs(up.y) - (c.capsuleTurn.z == 0 ? 1.0f : 0.0f)), 0.01f)
          << "still " << (c.capsuleTurn.z == 0 ? "upright" : "flat");
    }
  }
}
