/*
 * Checks the physics world's raycasts, sweeps and overlaps against distances worked out by hand,
 * against Bullet's sweeps and against each other. QueryScene supplies a fixed set of colliders for
 * the table-driven tests; the later ones build their own scenes, some from seeded random numbers.
 * Some tests change a transform and query again with no step between, so queries must read the
 * current state of objects, not that of the last step.
 */
#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>
#include <vector>

#include "PhysicsScene.h"

using namespace engine;

namespace {

// Layer numbers, which the masks below use as bit positions: 1u << kGround lets in layer 8 alone,
// ~(1u << kTrigger) everything except layer 15.
constexpr int kGround = 8, kEnvironment = 9, kCharacter = 10, kTrigger = 15;
constexpr std::uint32_t kAll = kAllLayers;
constexpr auto kIgnore = QueryTriggerInteraction::Ignore;
constexpr auto kCollide = QueryTriggerInteraction::Collide;

// Ground below the origin, a wall ahead (z 4.9 to 5.1), a trigger zone behind, a kinematic
// soldier capsule to the right and, to the left, a body whose only collider sits on a child.
struct QueryScene : PhysicsScene {
  // The order of creation matters: OverlapSphere is expected to list colliders as Ground, Wall,
  // Zone, Soldier, Lid. The crate is absent from that list, since it has a rigidbody but no
  // collider of its own.
  QueryScene() {
    Box("Ground", {0, -0.5f, 0}, {100, 1, 100}, kGround);
    Box("Wall", {0, 1, 5}, {4, 2, 0.2f}, kEnvironment);
    Sphere("Zone", {0, 1, -5}, 1, kTrigger).SetIsTrigger(true);
    auto& soldier = Object("Soldier", {5, 1, 0}, kCharacter).AddComponent<CapsuleCollider>();
    Body(soldier, true);
    GameObject& crate = Object("Crate", {-5, 1, 0}, kEnvironment);
    crate.AddComponent<Rigidbody>().SetIsKinematic(true);
    Object("Lid", {-5, 2, 0}, kEnvironment, &crate.transform()).AddComponent<SphereCollider>();
  }
};

std::string NameOf(const RaycastHit& hit) {
  return hit.collider ? hit.collider->gameObject().name() : "";
}

}  // namespace

TEST(PhysicsQueries, Raycasts) {
  QueryScene scene;
  const std::uint32_t noWall = kAll & ~(1u << kEnvironment);
  struct Case {
    const char* what;
    Vector3 origin, direction;
    float maxDistance;
    std::uint32_t mask;
    QueryTriggerInteraction triggers;
    std::string expected;  // empty: no hit
    float distance;
  };
  const float inf = std::numeric_limits<float>::infinity();
  // Surfaces follow from centre and half size. The ground's top is -0.5 + 0.5 = 0, so a ray from y
  // 10 travels 10 even though its direction has length 2; the wall's face is at 5 - 0.1 = 4.9, the
  // zone's at 5 - 1 = 4. The soldier and the lid keep a default radius of 0.5, hence 5 - 0.5 =
  // 4.5. A zero direction, or a start inside the only collider let in, must give no hit.
  const Case cases[] = {
      {"down onto the ground", {0, 10, 0}, {0, -2, 0}, inf, kAll, kIgnore, "Ground", 10},
      {"ahead into the wall", {0, 1, 0}, {0, 0, 1}, 100, kAll, kIgnore, "Wall", 4.9f},
      {"the mask leaves the wall out", {0, 1, 0}, {0, 0, 1}, 100, noWall, kIgnore, "", 0},
      {"short of the wall", {0, 1, 0}, {0, 0, 1}, 4.8f, kAll, kIgnore, "", 0},
      {"triggers ignored", {0, 1, 0}, {0, 0, -1}, 100, kAll, kIgnore, "", 0},
      {"triggers count", {0, 1, 0}, {0, 0, -1}, 100, kAll, kCollide, "Zone", 4},
      {"trigger layer masked out", {0, 1, 0}, {0, 0, -1}, 100, ~(1u << kTrigger), kCollide, "", 0},
      {"a kinematic capsule", {0, 1, 0}, {1, 0, 0}, 100, kAll, kIgnore, "Soldier", 4.5f},
      {"a body's child collider", {0, 2, 0}, {-1, 0, 0}, 100, kAll, kIgnore, "Lid", 4.5f},
      {"no direction", {0, 1, 0}, {0, 0, 0}, 100, kAll, kIgnore, "", 0},
      {"from inside a solid", {0, -0.5f, 0}, {0, -1, 0}, 100, 1u << kGround, kIgnore, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RaycastHit hit;
    const bool found =
        scene.physics.Raycast(c.origin, c.direction, c.maxDistance, hit, c.mask, c.triggers);
    ASSERT_EQ(found, !c.expected.empty());
    if (!found) continue;
    EXPECT_EQ(NameOf(hit), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    const Vector3 expectedPoint = c.origin + c.direction.normalized() * c.distance;
    EXPECT_NEAR(Vector3::Distance(hit.point, expectedPoint), 0, 1e-3f);
    // These rays all meet their surface head on, so the normal points straight back along the ray
    // and the dot product is -1.
    EXPECT_NEAR(Vector3::Dot(hit.normal, c.direction.normalized()), -1, 1e-3f);
    EXPECT_EQ(hit.transform, &hit.collider->transform());
  }

  // A hit on the lid reports the lid as collider but its parent's body as rigidbody.
  RaycastHit hit;
  ASSERT_TRUE(scene.physics.Raycast({0, 2, 0}, {-1, 0, 0}, 100, hit));
  ASSERT_NE(hit.rigidbody, nullptr);
  EXPECT_EQ(hit.rigidbody->gameObject().name(), "Crate");
  ASSERT_TRUE(scene.physics.Raycast({0, 1, 0}, {1, 0, 0}, 100, hit));
  EXPECT_EQ(hit.rigidbody, hit.collider->attachedRigidbody());
}

TEST(PhysicsQueries, RaycastAllListsEveryColliderNearestFirst) {
  QueryScene scene;
  std::vector<RaycastHit> hits;
  // Down through the trigger zone onto the ground.
  scene.physics.RaycastAll({0, 5, -5}, {0, -1, 0}, 100, hits, kAll, kCollide);
  // The zone's top is at 1 + 1 = 2 and the ground's at 0, so from y 5 the hits lie at 3 and 5.
  // ASSERT guards the indexing below.
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(NameOf(hits[0]), "Zone");
  EXPECT_NEAR(hits[0].distance, 3, 1e-3f);
  EXPECT_EQ(NameOf(hits[1]), "Ground");
  EXPECT_NEAR(hits[1].distance, 5, 1e-3f);
  // Left at their defaults, the mask and trigger arguments must yield one hit on the same ray
  // instead of two. The return value is the number of hits.
  EXPECT_EQ(scene.physics.RaycastAll({0, 5, -5}, {0, -1, 0}, 100, hits), 1u);
  EXPECT_EQ(scene.physics.RaycastAll({0, 5, -5}, {0, 1, 0}, 100, hits), 0u);
}

TEST(PhysicsQueries, SphereAndCapsuleSweeps) {
  QueryScene scene;
  struct Case {
    const char* what;
    bool capsule;
    Vector3 origin, direction;
    std::uint32_t mask;
    QueryTriggerInteraction triggers;
    std::string expected;
    float distance;
  };
  // Distance is how far the shape travels before contact, so the radius of 0.5 comes off: 4.9 -
  // 0.5 = 4.4 to the wall, 4 - 0.5 = 3.5 to the zone, 5 - 0.5 - 0.5 = 4 to the soldier. The
  // upright capsule reaches 0.4 + 0.5 = 0.9 below its origin, so it lands after 5 - 0.9 = 4.1, and
  // moving sideways at y 1 it clears the ground by 0.1.
  const Case cases[] = {
      {"sphere into the wall", false, {0, 1, 0}, {0, 0, 1}, kAll, kIgnore, "Wall", 4.4f},
      {"sphere onto the ground", false, {0, 5, 0}, {0, -1, 0}, kAll, kIgnore, "Ground", 4.5f},
      {"sphere past a masked wall", false, {0, 1, 0}, {0, 0, 1}, 1u << kGround, kIgnore, "", 0},
      {"sphere into a trigger", false, {0, 1, 0}, {0, 0, -1}, kAll, kCollide, "Zone", 3.5f},
      {"sphere through a trigger", false, {0, 1, 0}, {0, 0, -1}, kAll, kIgnore, "", 0},
      {"capsule into the wall", true, {0, 1, 0}, {0, 0, 1}, kAll, kIgnore, "Wall", 4.4f},
      {"capsule into the soldier", true, {0, 1, 0}, {1, 0, 0}, kAll, kIgnore, "Soldier", 4.0f},
      {"capsule onto the ground", true, {0, 5, 0}, {0, -1, 0}, kAll, kIgnore, "Ground", 4.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RaycastHit hit;
    // The capsule stands upright: cap centres 0.4 below and above the origin.
    const bool found =
        c.capsule
            ? scene.physics.CapsuleCast(c.origin - Vector3{0, 0.4f, 0},
                                        c.origin + Vector3{0, 0.4f, 0}, 0.5f, c.direction, hit, 20,
                                        c.mask, c.triggers)
            : scene.physics.SphereCast(c.origin, 0.5f, c.direction, hit, 20, c.mask, c.triggers);
    ASSERT_EQ(found, !c.expected.empty());
    if (!found) continue;
    EXPECT_EQ(NameOf(hit), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 0.02f);
    EXPECT_NEAR(Vector3::Dot(hit.normal, c.direction), -1, 0.02f);
  }
}

TEST(PhysicsQueries, OverlapSphere) {
  QueryScene scene;
  struct Case {
    const char* what;
    Vector3 centre;
    float radius;
    std::uint32_t mask;
    QueryTriggerInteraction triggers;
    std::vector<std::string> expected;  // in the order the colliders were made
  };
  // A sphere at z 4.5 reaches 5.0, past the wall's face at 4.9; one at 4.3 ends at 4.8. At y 0.2 a
  // radius of 1 dips below the ground's top at 0. The sphere of 0.1 lies wholly inside the lid, so
  // containment counts as overlap. In the last case the lid's centre is sqrt(25 + 1), about 5.1,
  // away, within the 6.
  const Case cases[] = {
      {"touching the wall", {0, 1, 4.5f}, 0.5f, kAll, kIgnore, {"Wall"}},
      {"just short of the wall", {0, 1, 4.3f}, 0.5f, kAll, kIgnore, {}},
      {"ground and zone", {0, 0.2f, -5}, 1, kAll, kCollide, {"Ground", "Zone"}},
      {"zone ignored", {0, 0.2f, -5}, 1, kAll, kIgnore, {"Ground"}},
      {"ground masked out", {0, 0.2f, -5}, 1, ~(1u << kGround), kCollide, {"Zone"}},
      {"a body's child", {-5, 2, 0}, 0.1f, kAll, kIgnore, {"Lid"}},
      {"in the open", {0, 20, 0}, 3, kAll, kCollide, {}},
      {"everything", {0, 1, 0}, 6, kAll, kCollide, {"Ground", "Wall", "Zone", "Soldier", "Lid"}},
  };
  // One vector serves every case, so OverlapSphere must replace its contents, not add to them; a
  // name left over from the case before would fail the comparison.
  std::vector<Collider*> found;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scene.physics.OverlapSphere(c.centre, c.radius, found, c.mask, c.triggers);
    std::vector<std::string> names;
    for (Collider* collider : found)
      names.push_back(collider->gameObject().name());
    EXPECT_EQ(names, c.expected);
  }
}

TEST(PhysicsQueries, FollowMovedAndDisabledColliders) {
  QueryScene scene;
  GameObject& wall = *scene.world->Find("Wall");
  // No step runs in this test: each change must show in the very next query. Here the face is at 8
  // - 0.1 = 7.9.
  wall.transform().SetPosition({0, 1, 8});
  RaycastHit hit;
  ASSERT_TRUE(scene.physics.Raycast({0, 1, 0}, {0, 0, 1}, 100, hit));
  EXPECT_NEAR(hit.distance, 7.9f, 1e-3f);
  wall.transform().SetLocalScale({1, 1, 10});  // now 2 m thick
  ASSERT_TRUE(scene.physics.Raycast({0, 1, 0}, {0, 0, 1}, 100, hit));
  // Half of 0.2 * 10 is 1, so the face moves to 8 - 1 = 7.
  EXPECT_NEAR(hit.distance, 7, 1e-3f);
  wall.SetActive(false);
  EXPECT_FALSE(scene.physics.Raycast({0, 1, 0}, {0, 0, 1}, 100, hit));
  wall.SetActive(true);
  wall.GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_FALSE(scene.physics.Raycast({0, 1, 0}, {0, 0, 1}, 100, hit));
}

TEST(PhysicsQueries, ExactRaysAgreeWithBulletSweepsOnTurnedAndScaledShapes) {
  PhysicsScene scene;
  auto& box = scene.Box("Box", {0, 0, 0}, {1, 2, 3});
  box.SetCenter({0.5f, 0, 0});
  box.transform().SetRotation(Quaternion::Euler(20, 35, 10));
  box.transform().SetLocalScale({1.5f, 1, 0.5f});
  auto& ball = scene.Sphere("Ball", {6, 0, 0}, 0.7f);
  ball.transform().SetLocalScale({1, 2, 1});
  auto& log = scene.Object("Log", {-6, 0, 0}).AddComponent<CapsuleCollider>();
  log.SetDirection(2);
  log.SetHeight(4);
  log.transform().SetRotation(Quaternion::Euler(0, 60, 30));
  log.transform().SetLocalScale({1, 1, 1.5f});
  // Rays from all round towards points inside the shapes. Bullet's sweep is approximate and
  // rounds a box's edges by its 4 cm collision margin, hence the tolerances.
  const Vector3 centres[] = {box.bounds().center, ball.bounds().center, log.bounds().center};
  std::mt19937 random(5);
  std::uniform_real_distribution<float> unit(-1, 1);
  std::vector<Collider*> inside;
  int hits = 0;
  for (int i = 0; i < 600; ++i) {
    const Vector3 target =
        centres[i % 3] + Vector3{unit(random), unit(random), unit(random)} * 0.3f;
    const Vector3 from =
        target + Vector3{unit(random), unit(random), unit(random)}.normalized() * 8;
    if (scene.physics.OverlapSphere(from, 1e-3f, inside) > 0) continue;  // rays from inside miss
    const Vector3 direction = (target - from).normalized();
    RaycastHit ray, sweep;
    ASSERT_TRUE(scene.physics.Raycast(from, direction, 20, ray)) << i;
    ASSERT_TRUE(scene.physics.SphereCast(from, 1e-3f, direction, sweep, 20)) << i;
    ++hits;
    EXPECT_EQ(ray.collider, sweep.collider) << i;
    EXPECT_NEAR(ray.distance, sweep.distance, 2e-2f) << i;
    EXPECT_GT(Vector3::Dot(ray.normal, sweep.normal), 0.7f) << i;  // rounded edges tilt
    EXPECT_LT(Vector3::Dot(ray.normal, direction), 0) << i;
  }
  // Skipped rays check nothing; this makes sure that more than half of the 600 were compared.
  EXPECT_GT(hits, 300);
}

// Rays meet bodies where they are now: a body that fell during the step (the broadphase still
// holds its box from before the step) and a rig limb reaching out to the edge of the rig.
TEST(PhysicsQueries, RaysMeetBodiesWhereTheyAreBetweenSteps) {
  PhysicsScene scene;
  auto& crate = scene.Box("Crate", {0, 20, 0}, {1, 1, 1}, kEnvironment);
  // The crate is given no spin and touches nothing, so its faces stay square to the rays and the
  // distance stays 10 - 0.5 = 9.5.
  scene.Body(crate).SetVelocity({0, -20, 0});
  GameObject& soldier = scene.Object("Soldier", {6, 0, 0}, kCharacter);
  auto& capsule = soldier.AddComponent<CapsuleCollider>();
  capsule.SetCenter({0, 1, 0});
  soldier.AddComponent<Rigidbody>().SetIsKinematic(true);
  GameObject& arm = scene.Object("Arm", {6, 1.5f, 0}, kCharacter, &soldier.transform());
  auto& armCapsule = arm.AddComponent<CapsuleCollider>();
  armCapsule.SetRadius(0.1f);
  armCapsule.SetHeight(1.2f);
  // Direction 0 lays the capsule along the arm's x axis, so it spans 0.9 - 0.6 = 0.3 to 0.9 + 0.6
  // = 1.5.
  armCapsule.SetDirection(0);
  armCapsule.SetCenter({0.9f, 0, 0});  // the hand ends 1.5 m out, past the body's capsule
  arm.AddComponent<Rigidbody>().SetIsKinematic(true);
  RaycastHit hit;
  for (int step = 0; step < 30; ++step) {
    SCOPED_TRACE(step);
    scene.Steps(1);
    const Vector3 at = crate.transform().position();
    ASSERT_TRUE(scene.physics.Raycast(at - Vector3{0, 0, 10}, Vector3::forward(), 20, hit));
    EXPECT_EQ(hit.collider, &crate);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    // One centimetre past the crate's side at 0.5 must miss, so no collision margin may pad the
    // box.
    EXPECT_FALSE(scene.physics.Raycast(at + Vector3{0.51f, 0, -10}, Vector3::forward(), 20, hit));
    // Down onto the hand's tip, from above and along the arm.
    arm.transform().SetLocalRotation(Quaternion::Euler(0, static_cast<float>(step) * 3, 0));
    // The arm turned after the step, so the ray has to find the hand at its new place. This point
    // is 1 cm inside the hand's end, the later one 2 cm outside it; with no ground here, a ray
    // that passes the hand hits nothing.
    const Vector3 tip = armCapsule.transform().TransformPoint({1.49f, 0, 0});
    ASSERT_TRUE(scene.physics.Raycast(tip + Vector3{0, 5, 0}, Vector3::down(), 10, hit));
    EXPECT_EQ(hit.collider, &armCapsule);
    const Vector3 beyond = armCapsule.transform().TransformPoint({1.52f, 0, 0});
    EXPECT_FALSE(scene.physics.Raycast(beyond + Vector3{0, 5, 0}, Vector3::down(), 10, hit));
  }
  EXPECT_LT(crate.transform().position().y, 10) << "the crate fell all the while";
}

// The nearest hit is the first of all the hits, in a field crowded with boxes, balls, capsules
// and bodies: the nearest-hit walk, which stops at the nearest hit found so far, passes over
// nothing nearer.
TEST(PhysicsQueries, NearestHitIsTheFirstOfAllHitsInACrowdedField) {
  PhysicsScene scene;
  scene.Box("Ground", {0, -0.5f, 0}, {200, 1, 200}, kGround);
  std::mt19937 random(3);
  std::uniform_real_distribution<float> across(-40, 40), up(0, 4), size(0.2f, 3);
  for (int i = 0; i < 150; ++i) {
    const Vector3 at{across(random), up(random), across(random)};
    const std::string name = "Thing" + std::to_string(i);
    switch (i % 4) {
      case 0:
        scene.Box(name, at, {size(random), size(random), size(random)}, kEnvironment)
            .transform()
            .SetEulerAngles({0, size(random) * 60, size(random) * 10});
        break;
      case 1:
        scene.Sphere(name, at, size(random) / 2, kEnvironment);
        break;
      case 2: {
        auto& capsule = scene.Object(name, at, kCharacter).AddComponent<CapsuleCollider>();
        capsule.SetRadius(size(random) / 4);
        scene.Body(capsule, true);
        break;
      }
      default:
        scene.Body(scene.Box(name, at, {0.5f, 0.5f, 0.5f}, kEnvironment));
    }
  }
  // Lets the dynamic boxes move from where they were created, so the queries run against bodies in
  // motion as well as still ones.
  scene.Steps(3);
  std::vector<RaycastHit> all;
  int hits = 0;
  for (int i = 0; i < 400; ++i) {
    SCOPED_TRACE(i);
    const Vector3 from{across(random), up(random) + 0.5f, across(random)};
    const Vector3 to{across(random), up(random) - 1, across(random)};
    RaycastHit nearest;
    // Only the direction of to - from counts: the ray runs on past to for 120 in all, more than
    // the longest possible gap of about 113 (80 * sqrt(2) across and 5.5 in height).
    const bool hit = scene.physics.Raycast(from, to - from, 120, nearest);
    // The vector is reused from ray to ray, so RaycastAll has to replace its contents and put the
    // nearest first for front() to be the hit to match.
    ASSERT_EQ(hit, scene.physics.RaycastAll(from, to - from, 120, all) > 0);
    if (!hit) continue;
    ++hits;
    EXPECT_EQ(nearest.collider, all.front().collider);
    EXPECT_NEAR(nearest.distance, all.front().distance, 1e-4f);
  }
  EXPECT_GT(hits, 300);
}
