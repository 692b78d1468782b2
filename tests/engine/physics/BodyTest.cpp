#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

#include "PhysicsScene.h"
#include "engine/physics/CharacterJoint.h"

using namespace engine;

TEST(PhysicsBodies, FallAndComeToRestOnTheGround) {
  PhysicsScene scene;
  scene.Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
  auto& crate = scene.Box("Crate", {0, 3, 0}, {1, 1, 1});
  Rigidbody& body = scene.Body(crate);
  scene.Steps(10);
  EXPECT_LT(crate.transform().position().y, 3);
  EXPECT_LT(body.velocity().y, -1);
  scene.Steps(200);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(body.velocity().magnitude(), 0, 0.05f);
  EXPECT_TRUE(body.IsSleeping());
  body.WakeUp();
  EXPECT_FALSE(body.IsSleeping());
  // Moving the transform by code teleports the body.
  crate.transform().SetPosition({5, 4, 0});
  scene.Steps(1);
  EXPECT_NEAR(crate.transform().position().x, 5, 1e-3f);
  EXPECT_GT(crate.transform().position().y, 3.9f);
}

TEST(PhysicsBodies, BodiesComingAndGoingInAnyOrderAllStayInTheWorld) {
  // Pooled bullets and soldiers' limbs come and go all through a battle: whatever the order,
  // every enabled body falls and every disabled one stays where it was left.
  PhysicsScene scene;
  std::vector<Rigidbody*> balls;
  for (int i = 0; i < 30; ++i)
    balls.push_back(&scene.Body(scene.Sphere("Ball", {static_cast<float>(i), 10, 0}, 0.2f)));
  std::mt19937 random(7);
  std::vector<Rigidbody*> order = balls;
  for (int round = 0; round < 4; ++round) {
    std::shuffle(order.begin(), order.end(), random);
    for (std::size_t i = 0; i < order.size(); ++i)
      order[i]->gameObject().SetActive(i % 3 == 0 || (round % 2 == 0 && i % 3 == 1));
    scene.Steps(1);
  }
  std::vector<float> heights;
  for (const Rigidbody* ball : balls)
    heights.push_back(ball->transform().position().y);
  scene.Steps(10);
  std::size_t enabled = 0;
  for (std::size_t i = 0; i < balls.size(); ++i) {
    const bool active = balls[i]->gameObject().activeSelf();
    enabled += active;
    const float fell = heights[i] - balls[i]->transform().position().y;
    if (active)
      EXPECT_GT(fell, 0.1f) << "ball " << i << " left out of the world";
    else
      EXPECT_EQ(fell, 0) << "ball " << i;
  }
  EXPECT_EQ(scene.physics.bodyCount(), enabled);
  EXPECT_EQ(scene.physics.colliderCount(), enabled);
}

TEST(PhysicsBodies, ACrateSlidAlongTheGroundStopsAsFrictionSays) {
  // Surfaces grip with friction 0.6: a crate let go at 5 m/s on flat ground stops after
  // v^2 / (2 * 0.6 * g) = 2.1 m.
  PhysicsScene scene;
  scene.Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
  auto& crate = scene.Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
  Rigidbody& body = scene.Body(crate);
  scene.Steps(20);
  body.SetVelocity({5, 0, 0});
  scene.Steps(150);
  EXPECT_NEAR(crate.transform().position().x, 2.1f, 0.3f);
  EXPECT_NEAR(body.velocity().magnitude(), 0, 0.05f);
}

// A body at rest sleeps even while another moves close by, as long as they do not touch; once
// the mover touches it, it wakes.
TEST(PhysicsBodies, OnlyBodiesThatTouchKeepEachOtherAwake) {
  PhysicsScene scene;
  scene.Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
  auto& crate = scene.Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
  Rigidbody& resting = scene.Body(crate);
  auto& ball = scene.Sphere("Ball", {0.78f, 0.5f, -10}, 0.25f);
  Rigidbody& passing = scene.Body(ball);
  passing.SetUseGravity(false);
  passing.SetVelocity({0, 0, 1});  // passes 3 cm beside the crate
  scene.Steps(500);
  EXPECT_NEAR(ball.transform().position().z, 0, 0.1f) << "beside the crate now";
  EXPECT_FALSE(passing.IsSleeping());
  EXPECT_TRUE(resting.IsSleeping());

  ball.transform().SetPosition({1.3f, 0.5f, 0});
  scene.Steps(1);
  passing.SetVelocity({-1, 0, 0});
  scene.Steps(35);  // it meets the crate after about 28
  EXPECT_LT(ball.transform().position().x, 0.8f);
  EXPECT_FALSE(resting.IsSleeping()) << "woken by the touch";
}

TEST(PhysicsBodies, ForceModesAndConstraints) {
  // A 2 kg body without gravity, one fixed step (0.02 s) after each push of 10 along x.
  struct Case {
    ForceMode mode;
    float speed;
  };
  const Case cases[] = {{ForceMode::Force, 10.0f / 2 * 0.02f},
                        {ForceMode::Acceleration, 10 * 0.02f},
                        {ForceMode::Impulse, 10.0f / 2},
                        {ForceMode::VelocityChange, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    PhysicsScene scene;
    Rigidbody& body = scene.Body(scene.Sphere("Ball", {0, 0, 0}, 0.5f));
    body.SetMass(2);
    body.SetUseGravity(false);
    body.SetAngularDrag(0);
    scene.Steps(1);
    body.AddForce({10, 0, 0}, c.mode);
    scene.Steps(1);
    EXPECT_NEAR(body.velocity().x, c.speed, 1e-3f);
    EXPECT_NEAR(body.velocity().y, 0, 1e-5f);
  }

  PhysicsScene scene;
  Rigidbody& body = scene.Body(scene.Box("Crate", {0, 0, 0}, {1, 1, 1}));
  body.SetUseGravity(false);
  body.SetConstraints(kFreezePositionX | kFreezeRotation);
  body.transform().SetRotation(Quaternion::Euler(0, 90, 0));
  scene.Steps(1);
  body.AddRelativeForce({0, 0, 1}, ForceMode::VelocityChange);  // forward is now +x: frozen
  body.AddForce({0, 0, 2}, ForceMode::VelocityChange);
  body.AddTorque({0, 5, 0}, ForceMode::VelocityChange);
  scene.Steps(5);
  EXPECT_NEAR(body.transform().position().x, 0, 1e-4f);
  EXPECT_NEAR(body.transform().position().z, 2 * 0.1f, 1e-3f);
  EXPECT_NEAR(body.angularVelocity().magnitude(), 0, 1e-5f);
  EXPECT_EQ(body.transform().rotation(), Quaternion::Euler(0, 90, 0));
  EXPECT_NEAR(body.velocity().y, 0, 1e-5f);  // no gravity
}

TEST(PhysicsBodies, ExplosionForcePushesAwayWithLinearFalloff) {
  PhysicsScene scene;
  // Unit spheres' nearest points are their centre's distance minus 0.5.
  struct Case {
    Vector3 position;
    float upwards;
    float expectedSpeed;  // impulse 10 on 1 kg at full strength, radius 5
  };
  const Case cases[] = {
      {{1.5f, 0, 0}, 0, 10 * (1 - 1.0f / 5)},
      {{0, 0, -3.0f}, 0, 10 * (1 - 2.5f / 5)},
      {{0, 4.5f, 0}, 0, 10 * (1 - 4.0f / 5)},
      {{6, 0, 0}, 0, 0},      // beyond the radius
      {{0.3f, 0, 0}, 0, 10},  // the blast is inside the body
      {{3.5f, 0, 0}, 1, 10 * (1 - 3.0f / 5)},
  };
  std::vector<Rigidbody*> bodies;
  for (const Case& c : cases) {
    Rigidbody& body = scene.Body(scene.Sphere("Ball", c.position, 0.5f));
    body.SetUseGravity(false);
    bodies.push_back(&body);
  }
  scene.Steps(1);
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(i);
    bodies[i]->AddExplosionForce(10, {0, 0, 0}, 5, c.upwards, ForceMode::Impulse);
    const Vector3 v = bodies[i]->velocity();
    EXPECT_NEAR(v.magnitude(), c.expectedSpeed, 1e-3f);
    if (c.expectedSpeed == 0) continue;
    const Vector3 away = (c.position - Vector3{0, -c.upwards, 0}).normalized();
    EXPECT_NEAR(Vector3::Dot(v.normalized(), away), 1, 1e-4f);
  }
  EXPECT_GT(bodies.back()->velocity().y, 0.5f);  // the upwards modifier lifts
}

// Fast bodies are swept: none ends up beyond a wall thinner than a step of its flight, whether
// a bullet at 400 m/s or the limbs of a corpse thrown by a blast.
TEST(PhysicsBodies, FastBodiesNeverPassAThinWall) {
  struct Case {
    const char* name;
    int count;
    unsigned seed;
    float maxAngle;  // of the flight off the wall's normal, about x and y, in degrees
    float minSpeed, maxSpeed;
    bool limb;  // a tumbling capsule of a limb, else a small sphere
    float mass;
    int steps;
    float beyond;     // a body whose centre ends past this z went through
    bool allStopped;  // and none may keep flying on along the wall's normal
  };
  const Case cases[] = {
      // 8 m per step: each reaches the wall within three steps.
      {"bullet", 1000, 12345, 60, 400, 400, false, 0.01f, 10, 9.9f, true},
      // Up to 1.2 m per step: the slowest reach the wall within 25.
      {"limb", 300, 54321, 50, 20, 60, true, 1.5f, 40, 10.1f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsScene scene;
    constexpr int kLayer = 13;
    scene.world->layers().SetCollides(kLayer, kLayer, false);
    scene.Box("Wall", {0, 0, 10}, {200, 200, 0.2f});  // faces at z 9.9 and 10.1
    std::mt19937 random(c.seed);
    std::uniform_real_distribution<float> angle(-c.maxAngle, c.maxAngle),
        speed(c.minSpeed, c.maxSpeed);
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < c.count; ++i) {
      GameObject& object = scene.Object(c.name, {0, 0, 0}, kLayer);
      Rigidbody* body = nullptr;
      if (c.limb) {
        object.transform().SetEulerAngles({angle(random), angle(random), angle(random)});
        auto& capsule = object.AddComponent<CapsuleCollider>();
        capsule.SetRadius(0.06f);
        capsule.SetHeight(0.42f);
        body = &scene.Body(capsule);
      } else {
        auto& sphere = object.AddComponent<SphereCollider>();
        sphere.SetRadius(0.025f);
        body = &scene.Body(sphere);
      }
      body->SetMass(c.mass);
      body->SetUseGravity(false);
      // Drawn last to first, the order x86-64 builds took these as a call's arguments.
      const float yaw = angle(random), pitch = angle(random);
      const Vector3 direction = Quaternion::Euler(pitch, yaw, 0) * Vector3::forward();
      body->SetVelocity(direction * speed(random));
      bodies.push_back(body);
    }
    scene.Steps(c.steps);
    int through = 0, stopped = 0;
    for (Rigidbody* b : bodies) {
      if (b->transform().position().z > c.beyond) ++through;
      if (b->velocity().z < 1) ++stopped;
    }
    EXPECT_EQ(through, 0);
    if (c.allStopped) {
      EXPECT_EQ(stopped, c.count);
    }
  }
}

TEST(PhysicsBodies, KinematicBodiesFollowTheirTransformAndPush) {
  PhysicsScene scene;
  scene.Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
  auto& crate = scene.Box("Crate", {2, 0.5f, 0}, {1, 1, 1});
  Rigidbody& crateBody = scene.Body(crate);
  auto& tank = scene.Box("Tank", {-2, 1, 0}, {2, 2, 2});
  Rigidbody& tankBody = scene.Body(tank, true);
  scene.Steps(5);
  for (int i = 0; i < 40; ++i) {
    tank.transform().SetPosition(tank.transform().position() + Vector3{0.1f, 0, 0});
    scene.Steps(1);
  }
  EXPECT_NEAR(tankBody.position().x, 2, 1e-3f);
  EXPECT_GT(crate.transform().position().x, 3.4f);  // pushed ahead of the tank
  EXPECT_GT(crateBody.velocity().x, 0);
  // MovePosition moves a kinematic body and its transform during the next step.
  tankBody.MovePosition({-10, 1, 0});
  EXPECT_NEAR(tank.transform().position().x, 2, 1e-3f);
  scene.Steps(1);
  EXPECT_NEAR(tank.transform().position().x, -10, 1e-3f);
}

TEST(PhysicsBodies, LayerMatrixAndIgnoredPairsLetBodiesThrough) {
  PhysicsScene scene;
  constexpr int kRagdoll = 14;
  scene.world->layers().SetCollides(kRagdoll, 0, false);
  auto& ground = scene.Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
  auto& limb = scene.Sphere("Limb", {0, 2, 0}, 0.3f, kRagdoll);
  scene.Body(limb);
  auto& ball = scene.Sphere("Ball", {3, 2, 0}, 0.3f);
  scene.Body(ball);
  auto& ghost = scene.Sphere("Ghost", {-3, 2, 0}, 0.3f);
  scene.Body(ghost);
  scene.physics.IgnoreCollision(ghost, ground);
  EXPECT_TRUE(scene.physics.GetIgnoreCollision(ground, ghost));
  scene.Steps(60);
  EXPECT_LT(limb.transform().position().y, -1);
  EXPECT_LT(ghost.transform().position().y, -1);
  EXPECT_NEAR(ball.transform().position().y, 0.3f, 0.02f);
}

TEST(PhysicsBodies, CompoundOfChildColliders) {
  PhysicsScene scene;
  scene.Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
  GameObject& jeep = scene.Object("Jeep", {0, 2, 0});
  Rigidbody& body = jeep.AddComponent<Rigidbody>();
  for (float x : {-1.0f, 1.0f})
    scene.Object("Wheel", {x, 1.5f, 0}, 0, &jeep.transform())
        .AddComponent<SphereCollider>()
        .SetRadius(0.5f);
  scene.Steps(150);
  // Resting on both wheels: the body's origin half a metre above their centres.
  EXPECT_NEAR(jeep.transform().position().y, 1, 0.03f);
  EXPECT_NEAR(std::remainder(jeep.transform().eulerAngles().z, 360.0f), 0, 1.0f);  // level
  std::vector<Collider*> wheels;
  jeep.GetComponentsInChildren(wheels);
  ASSERT_EQ(wheels.size(), 2u);
  for (Collider* wheel : wheels)
    EXPECT_EQ(wheel->attachedRigidbody(), &body);
  EXPECT_NEAR(wheels[0]->bounds().center.y, 0.5f, 0.03f);
}

TEST(PhysicsBodies, ABodyWeighsAndTurnsAtTheMiddleOfItsColliders) {
  PhysicsScene scene;
  // The colliders' middle, weighted by volume: a 2 m box (8 m³) and a 1 m ball (0.52 m³).
  const float ball = 4 * std::numbers::pi_v<float> / 3 * 0.125f;
  struct Case {
    const char* what;
    std::vector<std::pair<Vector3, float>> boxes;  // centre in the body's frame, and size
    bool withBall;                                 // a 0.5 m ball at (2, 0, 0)
    Vector3 expected;
  };
  const Case cases[] = {
      {"no collider", {}, false, {0, 0, 0}},
      {"one box below the origin", {{{0, -1, 0}, 1}}, false, {0, -1, 0}},
      {"a big box and a small ball", {{{-1, 0, 0}, 2}}, true, {(-8 + 2 * ball) / (8 + ball), 0, 0}},
  };
  std::vector<Rigidbody*> bodies;
  for (const Case& c : cases) {
    GameObject& object = scene.Object(c.what, {10.0f * static_cast<float>(bodies.size()), 10, 0});
    object.transform().SetRotation(Quaternion::Euler(0, 90, 0));
    for (const auto& [centre, size] : c.boxes) {
      auto& box = scene.Object("Box", {}, 0, &object.transform()).AddComponent<BoxCollider>();
      box.transform().SetLocalPosition(centre);
      box.SetSize({size, size, size});
    }
    if (c.withBall) {
      auto& sphere =
          scene.Object("Ball", {}, 0, &object.transform()).AddComponent<SphereCollider>();
      sphere.transform().SetLocalPosition({2, 0, 0});
      sphere.SetRadius(0.5f);
    }
    Rigidbody& body = object.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    bodies.push_back(&body);
  }
  scene.Steps(1);
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    const Vector3 com = bodies[i]->centerOfMass();
    EXPECT_NEAR(Vector3::Distance(com, cases[i].expected), 0, 1e-4f);
    const Transform& t = bodies[i]->transform();
    EXPECT_NEAR(Vector3::Distance(bodies[i]->worldCenterOfMass(), t.TransformPoint(com)), 0, 1e-4f);
  }

  // A spinning body turns about that middle: the box below the origin stays where it is.
  Rigidbody& spun = *bodies[1];
  const Vector3 middle = spun.worldCenterOfMass();
  spun.SetAngularVelocity({0, 0, 3});
  scene.Steps(25);
  EXPECT_NEAR(Vector3::Distance(spun.worldCenterOfMass(), middle), 0, 0.01f);
  EXPECT_GT(Vector3::Distance(spun.transform().position(), middle + Vector3{0, 1, 0}), 0.5f);
}

TEST(PhysicsBodies, AHangingLimbSwingsDownUnderItsOwnWeight) {
  // A limb as a soldier's are built: its object's origin at the joint, its collider a metre
  // out. Its weight pulls at the collider, so held level it swings down.
  PhysicsScene scene;
  auto& socket = scene.Box("Socket", {0, 3, 0}, {0.1f, 0.1f, 0.1f});
  Rigidbody& fixed =
      scene.Body(socket);  // held still by its constraints: joints hold dynamic bodies
  fixed.SetConstraints(kFreezeAll);
  GameObject& limb = scene.Object("Limb", {0, 3, 0});
  auto& bone = scene.Object("Bone", {}, 0, &limb.transform()).AddComponent<BoxCollider>();
  bone.transform().SetLocalPosition({1, 0, 0});
  bone.SetSize({1.6f, 0.2f, 0.2f});
  limb.AddComponent<Rigidbody>();
  auto& joint = limb.AddComponent<CharacterJoint>();
  joint.SetAxis({0, 0, 1});  // a free turn about z, in the plane of the swing
  joint.SetTwistLimits(-177, 177);
  joint.SetConnectedBody(&fixed);
  float lowest = 3;
  for (int i = 0; i < 60; ++i) {
    scene.Steps(1);
    lowest = std::min(lowest, bone.bounds().center.y);
  }
  EXPECT_LT(lowest, 2.1f) << "the limb did not swing down";
  EXPECT_NEAR(Vector3::Distance(limb.transform().position(), {0, 3, 0}), 0, 0.05f)
      << "the joint let go";
}

TEST(PhysicsBodies, BadMeshDataIsLoggedAndDisablesTheCollider) {
  struct Case {
    const char* what;
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    const char* message;  // empty: good data
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<Vector3> quad = {{-5, 0, -5}, {-5, 0, 5}, {5, 0, -5}, {5, 0, 5}};
  const Case cases[] = {
      {"no triangles", quad, {}, "needs at least one triangle"},
      {"an index out of range", quad, {0, 1, 4}, "index 4"},
      {"a vertex that is not a number", {{0, 0, 0}, {0, nan, 1}, {1, 0, 0}}, {0, 1, 2}, "finite"},
      {"no area", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {0, 1, 2}, "no triangle with any area"},
      {"a good floor", quad, {0, 1, 2, 2, 1, 3}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PhysicsScene scene;
    LogCapture log(scene.world->log());
    GameObject& parent = scene.Object("Map", {0, 0, 0});
    GameObject& floor = scene.Object("Floor", {0, 1, 0}, 0, &parent.transform());
    auto& mesh = floor.AddComponent<MeshCollider>();
    const bool good = mesh.SetMesh(c.vertices, c.triangles);
    EXPECT_EQ(good, std::string(c.message).empty());
    EXPECT_EQ(mesh.enabled(), good);
    RaycastHit hit;
    EXPECT_EQ(scene.physics.Raycast({1, 5, 1}, {0, -1, 0}, 10, hit), good);
    if (good) {
      EXPECT_NEAR(hit.distance, 4, 1e-3f);
      EXPECT_EQ(log.Count(LogLevel::Error), 0);
      continue;
    }
    EXPECT_TRUE(log.Contains("Map/Floor")) << log.lines().front().text;
    EXPECT_TRUE(log.Contains(c.message)) << log.lines().front().text;
  }
}

TEST(PhysicsBodies, CollectGeometryGathersSolidCollidersOnTheMask) {
  PhysicsScene scene;
  constexpr int kGround = 8, kCharacter = 10;
  scene.Box("Ground", {0, -0.5f, 0}, {20, 1, 20}, kGround);
  auto& house = scene.Box("House", {4, 2, 4}, {2, 4, 2}, kGround);
  house.transform().SetRotation(Quaternion::Euler(0, 30, 0));
  scene.Sphere("Rock", {-4, 0.5f, 0}, 1, kGround);
  auto& pillar = scene.Object("Pillar", {0, 1, -4}, kGround).AddComponent<CapsuleCollider>();
  pillar.SetDirection(2);
  scene.Box("Zone", {0, 1, 0}, {2, 2, 2}, kGround).SetIsTrigger(true);
  scene.Box("Off", {0, 1, 0}, {2, 2, 2}, kGround).SetEnabled(false);
  scene.Box("Soldier", {0, 1, 0}, {1, 2, 1}, kCharacter);

  std::vector<Vector3> vertices{{0, 0, 0}};  // what is there already stays
  std::vector<int> indices{0, 0, 0};
  scene.physics.CollectGeometry(1u << kGround, vertices, indices);
  ASSERT_EQ(indices.size() % 3, 0u);
  std::vector<Collider*> solids;
  for (const char* name : {"Ground", "House", "Rock", "Pillar"})
    solids.push_back(scene.world->Find(name)->GetComponent<Collider>());
  std::size_t counted = 0;
  for (std::size_t t = 3; t < indices.size(); t += 3) {
    const Vector3 a = vertices[indices[t]], b = vertices[indices[t + 1]],
                  c = vertices[indices[t + 2]];
    const Vector3 centroid = (a + b + c) / 3;
    // Each triangle lies on one of the solids and faces out of it.
    const Collider* owner = nullptr;
    for (const Collider* s : solids) {
      Bounds box = s->bounds();
      box.Expand(0.01f);
      if (box.Contains(a) && box.Contains(b) && box.Contains(c)) owner = s;
    }
    ASSERT_NE(owner, nullptr) << "triangle " << t / 3;
    const Vector3 normal = Vector3::Cross(b - a, c - a);
    if (normal.sqrMagnitude() < 1e-10f) continue;  // the poles of round shapes
    EXPECT_GE(Vector3::Dot(normal, centroid - owner->bounds().center), 0) << "triangle " << t / 3;
    ++counted;
  }
  EXPECT_GT(counted, 24u + 40u);
  const auto boxTriangles = [&](const char* name) {
    std::vector<Vector3> v;
    std::vector<int> i;
    scene.world->Find(name)->GetComponent<Collider>()->AppendTriangles(v, i);
    return i.size() / 3;
  };
  EXPECT_EQ(boxTriangles("House"), 12u);
  EXPECT_EQ(indices.size() / 3 - 1, 2 * 12 + boxTriangles("Rock") + boxTriangles("Pillar"));
}

TEST(PhysicsBodies, SwitchingKinematicHoldsAndReleasesABody) {
  // As a soldier boarding and leaving a vehicle: held in place, then falling again.
  PhysicsScene scene;
  auto& ball = scene.Sphere("Soldier", {0, 10, 0}, 0.5f);
  Rigidbody& body = scene.Body(ball);
  scene.Steps(10);
  body.SetIsKinematic(true);
  scene.Steps(1);
  const float held = ball.transform().position().y;
  scene.Steps(10);
  EXPECT_EQ(ball.transform().position().y, held);
  EXPECT_FALSE(body.IsSleeping());
  body.AddForce({0, 1000, 0}, ForceMode::Impulse);  // ignored while kinematic
  body.SetIsKinematic(false);
  body.SetVelocity(Vector3::zero());
  scene.Steps(10);
  EXPECT_LT(ball.transform().position().y, held - 0.1f);
  EXPECT_LT(body.velocity().y, -1);
}

TEST(PhysicsBodies, ABodyLetGoTakesAPushInTheSameFrame) {
  // As a corpse thrown at the moment its limbs stop being kinematic: a 2 kg ball, held for a
  // while, is let go and pushed before the next step.
  struct Case {
    const char* what;
    std::function<void(Rigidbody&)> push;
    Vector3 velocity;
    bool spins;
  };
  const Case cases[] = {
      {"impulse",
       [](Rigidbody& b) {
         b.AddForce({10, 0, 0}, ForceMode::Impulse);
       },
       {5, 0, 0},
       false},
      {"velocity change",
       [](Rigidbody& b) {
         b.AddForce({0, 0, 4}, ForceMode::VelocityChange);
       },
       {0, 0, 4},
       false},
      {"impulse at a point above the centre",
       [](Rigidbody& b) {
         b.AddForceAtPosition({10, 0, 0}, {0, 0.5f, 0}, ForceMode::Impulse);
       },
       {5, 0, 0},
       true},
      {"explosion from below",
       [](Rigidbody& b) {
         b.AddExplosionForce(10, {0, -1, 0}, 5, 0, ForceMode::Impulse);
       },
       {0, 5 * 0.9f, 0},
       false},
      {"torque impulse",
       [](Rigidbody& b) {
         b.AddTorque({0, 1, 0}, ForceMode::Impulse);
       },
       {0, 0, 0},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PhysicsScene scene;
    Rigidbody& body = scene.Body(scene.Sphere("Ball", {0, 0, 0}, 0.5f), true);
    body.SetMass(2);
    body.SetUseGravity(false);
    scene.Steps(3);
    body.SetIsKinematic(false);
    c.push(body);
    scene.Steps(1);
    EXPECT_NEAR(body.velocity().x, c.velocity.x, 1e-3f);
    EXPECT_NEAR(body.velocity().y, c.velocity.y, 1e-3f);
    EXPECT_NEAR(body.velocity().z, c.velocity.z, 1e-3f);
    EXPECT_EQ(body.angularVelocity().magnitude() > 0.1f, c.spins);
  }
}

TEST(PhysicsBodies, CopiesOfABodyJoinTheWorldWithItsSettings) {
  // As a pool filling itself from a template object.
  PhysicsScene scene;
  scene.Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
  auto& grenade = scene.Sphere("Grenade", {0, 5, 0}, 0.1f);
  Rigidbody& original = scene.Body(grenade);
  original.SetMass(0.4f);
  original.SetDrag(0.5f);
  GameObject& copy =
      scene.world->Instantiate(grenade.gameObject(), {3, 5, 0}, Quaternion::identity());
  Rigidbody* body = copy.GetComponent<Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->mass(), 0.4f);
  EXPECT_EQ(body->drag(), 0.5f);
  EXPECT_EQ(copy.GetComponent<SphereCollider>()->radius(), 0.1f);
  EXPECT_EQ(scene.physics.bodyCount(), 2u);
  EXPECT_EQ(scene.physics.colliderCount(), 3u);
  scene.Steps(150);
  EXPECT_NEAR(copy.transform().position().y, 0.1f, 0.02f);
  EXPECT_NEAR(copy.transform().position().x, 3, 0.02f);
  scene.world->DestroyImmediate(copy);
  EXPECT_EQ(scene.physics.bodyCount(), 1u);
  EXPECT_EQ(scene.physics.colliderCount(), 2u);
}

TEST(PhysicsBodies, APooledBodySwitchedOnAgainIsNewWithTheShapeItHasNow) {
  // As a pooled bullet: switched off in flight, perhaps changed while off, then on again.
  constexpr float kFallsThrough = -1;
  struct Case {
    const char* name;
    std::function<void(SphereCollider&)> whileOff;
    float radius;         // of the shape once on again
    float restingHeight;  // of the ball's centre
  };
  const Case cases[] = {
      {"unchanged", [](SphereCollider&) {}, 0.25f, 0.25f},
      {"a new radius", [](SphereCollider& s) { s.SetRadius(0.5f); }, 0.5f, 0.5f},
      {"a new scale",
       [](SphereCollider& s) {
         s.transform().SetLocalScale({3, 3, 3});
       },
       0.75f, 0.75f},
      {"made a trigger", [](SphereCollider& s) { s.SetIsTrigger(true); }, 0.25f, kFallsThrough},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsScene scene;
    scene.Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
    auto& ball = scene.Sphere("Ball", {0, 5, 0}, 0.25f);
    Rigidbody& body = scene.Body(ball);
    scene.Steps(2);
    body.SetVelocity({20, 0, 0});
    body.SetAngularVelocity({0, 0, 30});
    scene.Steps(2);
    ball.gameObject().SetActive(false);
    EXPECT_EQ(ball.bounds().size(), Vector3::zero());
    c.whileOff(ball);
    ball.transform().SetPosition({0, 3, 0});
    ball.gameObject().SetActive(true);
    EXPECT_EQ(body.velocity(), Vector3::zero());
    scene.Steps(1);
    EXPECT_EQ(body.velocity().x, 0);
    EXPECT_EQ(body.angularVelocity(), Vector3::zero());
    EXPECT_NEAR(ball.bounds().size().x, 2 * c.radius, 1e-3f);
    scene.Steps(150);
    EXPECT_NEAR(ball.transform().position().x, 0, 1e-3f);
    if (c.restingHeight == kFallsThrough)
      EXPECT_LT(ball.transform().position().y, -1);
    else
      EXPECT_NEAR(ball.transform().position().y, c.restingHeight, 0.02f);
  }
}

// A kinematic rig: a capsule on the root that bullets pass and a kinematic limb under it that
// they meet. The limb rides in the root's Bullet object while both are kinematic, and still
// answers for itself: to bullets, to rays by its own layer, as it moves, and once let go.
TEST(PhysicsBodies, AKinematicRigMeetsEachMoverWithThePartsItActsOn) {
  PhysicsScene scene;
  constexpr int kCharacter = 10, kBodyPart = 11, kBullet = 13;
  Layers& layers = scene.world->layers();
  layers.SetCollides(kBullet, kCharacter, false);
  layers.SetCollides(kBodyPart, kCharacter, false);
  GameObject& root = scene.Object("Soldier", {0, 0, 0}, kCharacter);
  auto& capsule = root.AddComponent<CapsuleCollider>();
  capsule.SetRadius(0.6f);
  capsule.SetHeight(2);
  capsule.SetCenter({0, 1, 0});
  Rigidbody& rootBody = root.AddComponent<Rigidbody>();
  rootBody.SetIsKinematic(true);
  GameObject& limb = scene.Object("Chest", {0, 1, 0}, kBodyPart, &root.transform());
  limb.AddComponent<BoxCollider>().SetSize({0.3f, 0.3f, 0.3f});
  Rigidbody& limbBody = limb.AddComponent<Rigidbody>();
  limbBody.SetIsKinematic(true);
  scene.Steps(1);

  const auto fire = [&](const Vector3& from) -> Rigidbody& {
    auto& ball = scene.Sphere("Bullet", from, 0.025f, kBullet);
    Rigidbody& body = scene.Body(ball);
    body.SetMass(0.01f);
    body.SetUseGravity(false);
    body.SetVelocity({0, 0, 300});
    return body;
  };
  Rigidbody& atLimb = fire({0, 1, -10});
  Rigidbody& pastLimb = fire({0.45f, 1.7f, -10});  // inside the capsule, beside the limb
  scene.Steps(10);
  EXPECT_LT(atLimb.transform().position().z, -0.1f) << "stopped at the limb's face";
  EXPECT_LT(atLimb.velocity().z, 100);
  EXPECT_GT(pastLimb.transform().position().z, 5) << "the capsule lets bullets through";

  RaycastHit hit;
  ASSERT_TRUE(scene.physics.Raycast({0, 1, -10}, Vector3::forward(), 20, hit, 1u << kCharacter));
  EXPECT_EQ(hit.collider, &capsule);
  EXPECT_NEAR(hit.distance, 9.4f, 0.01f);
  ASSERT_TRUE(scene.physics.Raycast({0, 1, -10}, Vector3::forward(), 20, hit, 1u << kBodyPart));
  EXPECT_EQ(hit.rigidbody, &limbBody);
  EXPECT_NEAR(hit.distance, 9.85f, 0.01f);

  // Animated: the limb's collider follows its transform, and the rig as a whole moves.
  root.transform().SetPosition({5, 0, 0});
  limb.transform().SetLocalPosition({0.3f, 1, 0});
  ASSERT_TRUE(
      scene.physics.Raycast({5.3f, 1.1f, -10}, Vector3::forward(), 20, hit, 1u << kBodyPart));
  EXPECT_EQ(hit.rigidbody, &limbBody);
  EXPECT_FALSE(scene.physics.Raycast({5, 1.1f, -10}, Vector3::forward(), 20, hit, 1u << kBodyPart));
  EXPECT_NEAR(limbBody.position().x, 5.3f, 1e-4f);

  // Let go, the limb falls on its own while the root stays.
  limbBody.SetIsKinematic(false);
  scene.Steps(30);
  EXPECT_LT(limb.transform().position().y, 0);
  EXPECT_NEAR(root.transform().position().x, 5, 1e-4f);
  ASSERT_TRUE(scene.physics.Raycast({5, 1, -10}, Vector3::forward(), 20, hit, 1u << kCharacter));
  EXPECT_EQ(hit.collider, &capsule);
}

// A limb is carried where its bones put it: the rig walking moves it along, and so does a bone
// without a collider of its own bending between the root and the limb.
TEST(PhysicsBodies, ACarriedLimbFollowsEveryBoneAboveIt) {
  PhysicsScene scene;
  GameObject& root = scene.Object("Soldier", {0, 0, 0});
  root.AddComponent<BoxCollider>().SetSize({0.2f, 0.2f, 0.2f});
  root.AddComponent<Rigidbody>().SetIsKinematic(true);
  GameObject& spine = scene.Object("Spine", {0, 1, 0}, 0, &root.transform());
  GameObject& arm = scene.Object("Arm", {0, 1, 1}, 0, &spine.transform());
  arm.AddComponent<SphereCollider>().SetRadius(0.1f);
  Rigidbody& armBody = arm.AddComponent<Rigidbody>();
  armBody.SetIsKinematic(true);
  scene.Steps(1);

  const auto hitsArmAt = [&](const Vector3& at) {
    RaycastHit hit;
    return scene.physics.Raycast(at + Vector3{0, 5, 0}, Vector3::down(), 5.5f, hit) &&
           hit.rigidbody == &armBody;
  };
  EXPECT_TRUE(hitsArmAt({0, 1, 1}));
  root.transform().SetPosition({10, 0, 0});
  scene.Steps(1);
  EXPECT_TRUE(hitsArmAt({10, 1, 1})) << "walked";
  spine.transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
  scene.Steps(1);
  EXPECT_TRUE(hitsArmAt({11, 1, 0})) << "the spine turned";
  EXPECT_FALSE(hitsArmAt({10, 1, 1}));
  root.transform().SetRotation(Quaternion::Euler(0, 180, 0));
  scene.Steps(1);
  EXPECT_TRUE(hitsArmAt({9, 1, 0})) << "the rig turned round";
}

// A rig taken apart while its limbs ride in the root: whichever goes first, what stays answers
// rays from where it is, and nothing refers to what went.
TEST(PhysicsBodies, ARigTakenApartKeepsWhatIsLeft) {
  struct Rig {
    GameObject* root;
    GameObject* chest;
    GameObject* hand;
  };
  const auto make = [](PhysicsScene& scene) {
    GameObject& root = scene.Object("Soldier", {0, 0, 0});
    root.AddComponent<BoxCollider>().SetSize({0.2f, 0.2f, 0.2f});
    root.AddComponent<Rigidbody>().SetIsKinematic(true);
    GameObject& chest = scene.Object("Chest", {0, 1, 0}, 0, &root.transform());
    chest.AddComponent<BoxCollider>().SetSize({0.3f, 0.3f, 0.3f});
    chest.AddComponent<Rigidbody>().SetIsKinematic(true);
    GameObject& hand = scene.Object("Hand", {0, 2, 0}, 0, &chest.transform());
    hand.AddComponent<SphereCollider>().SetRadius(0.1f);
    hand.AddComponent<Rigidbody>().SetIsKinematic(true);
    scene.Steps(1);
    return Rig{&root, &chest, &hand};
  };
  const auto hits = [](PhysicsScene& scene, float y) {
    RaycastHit hit;
    return scene.physics.Raycast({0, y, -5}, Vector3::forward(), 10, hit)
               ? hit.collider->gameObject().name()
               : std::string("-");
  };
  {
    SCOPED_TRACE("the middle limb goes: the hand stays with the root");
    PhysicsScene scene;
    Rig rig = make(scene);
    rig.hand->transform().SetParent(&rig.root->transform());
    scene.world->DestroyImmediate(*rig.chest);
    EXPECT_EQ(hits(scene, 1), "-");
    EXPECT_EQ(hits(scene, 2), "Hand");
    rig.root->transform().SetPosition({0, 0.5f, 0});
    scene.Steps(2);
    EXPECT_EQ(hits(scene, 2.5f), "Hand");
  }
  {
    SCOPED_TRACE("the root's body goes: the limbs carry on under the next body up");
    PhysicsScene scene;
    Rig rig = make(scene);
    scene.world->DestroyImmediate(*rig.root->GetComponent<Rigidbody>());
    scene.Steps(2);
    EXPECT_EQ(hits(scene, 0), "Soldier");
    EXPECT_EQ(hits(scene, 1), "Chest");
    EXPECT_EQ(hits(scene, 2), "Hand");
    EXPECT_EQ(rig.root->GetComponent<Collider>()->attachedRigidbody(), nullptr);
  }
  {
    SCOPED_TRACE("the root turns dynamic: the limbs stand on their own and stay put");
    PhysicsScene scene;
    Rig rig = make(scene);
    Rigidbody& rootBody = *rig.root->GetComponent<Rigidbody>();
    rootBody.SetUseGravity(false);
    rootBody.SetIsKinematic(false);
    scene.Steps(5);
    EXPECT_EQ(hits(scene, 1), "Chest");
    EXPECT_EQ(hits(scene, 2), "Hand");
    EXPECT_NEAR(rig.hand->transform().position().y, 2, 1e-3f);
  }
  {
    SCOPED_TRACE("the whole rig goes at once");
    PhysicsScene scene;
    Rig rig = make(scene);
    scene.world->DestroyImmediate(*rig.root);
    scene.Steps(2);
    EXPECT_EQ(hits(scene, 1), "-");
    EXPECT_EQ(scene.physics.bodyCount(), 0u);
  }
}
