#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "Source/Scripts/BattlefieldTypes.h"
#include "Source/Scripts/Game/Characters/Bot/Ragdoll.h"
#include "engine/animation/AnimationModule.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioModule.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rendering/RenderingModule.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/World.h"
#include "framework/FrameworkTypes.h"
#include "support/TempDir.h"

using engine::Rigidbody;
using engine::Vector3;

namespace {

// The red soldier from the game's assets, standing at the origin on a wide floor, with a
// Ragdoll over its limbs and its animator off (a dying bot stops it before the fall).
struct FallenSoldier {
  TempDir data;
  std::unique_ptr<engine::World> world;
  engine::GameObject* soldier = nullptr;
  Ragdoll* ragdoll = nullptr;

  explicit FallenSoldier(bool defaultOff = true) {
    engine::World::Options options;
    options.assetsDir = FLAGFALL_ASSETS_DIR;
    options.dataDir = data.path();
    options.consoleLog = false;
    world = std::make_unique<engine::World>(options);
    engine::World& w = *world;
    engine::InstallPhysics(w);
    engine::InstallRendering(w, {});
    engine::InstallAnimation(w);
    engine::InstallAudio(w, {.silent = true});
    Velmor::RegisterFrameworkTypes(w);
    RegisterBattlefieldTypes(w);

    engine::GameObject& floor = w.CreateGameObject("Floor");
    floor.SetLayer(w.layers().NameToLayer("Ground"));
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<engine::BoxCollider>().SetSize({60, 1, 60});

    const auto prefab = w.assets().Load<engine::Prefab>("prefabs/SoldierRed.prefab.json");
    soldier = &w.Instantiate(*prefab, Vector3::zero(), engine::Quaternion::identity());
    soldier->GetComponent<engine::Animator>()->SetEnabled(false);
    ragdoll = &soldier->AddComponent<Ragdoll>();
    ragdoll->SetDefaultOff(defaultOff);
    ragdoll->FindRigidbodies();
  }

  void Steps(int n) {
    for (int i = 0; i < n; ++i)
      world->Frame(engine::Time::kFixedDeltaTime);
  }

  std::vector<Rigidbody*> Bodies() const {
    std::vector<Rigidbody*> bodies;
    for (const auto& body : ragdoll->rigidbodies())
      bodies.push_back(body.get());
    return bodies;
  }

  Vector3 CentreOfMass() const {
    Vector3 sum;
    float mass = 0;
    for (Rigidbody* body : Bodies()) {
      sum += body->transform().position() * body->mass();
      mass += body->mass();
    }
    return sum / mass;
  }
};

// How far each joint's two ends have come apart since the rig stood as authored.
struct JointGaps {
  struct End {
    engine::CharacterJoint* joint;
    Vector3 onConnected;  // the anchor in the connected body's frame, as authored
  };
  std::vector<End> ends;

  explicit JointGaps(engine::GameObject& root) {
    std::vector<engine::CharacterJoint*> joints;
    root.GetComponentsInChildren(joints);
    for (engine::CharacterJoint* j : joints)
      ends.push_back({j, j->connectedBody()->transform().InverseTransformPoint(Anchor(*j))});
  }

  static Vector3 Anchor(const engine::CharacterJoint& j) {
    return j.transform().TransformPoint(j.anchor());
  }

  float Worst() const {
    float worst = 0;
    for (const End& e : ends)
      worst = std::max(
          worst,
          Vector3::Distance(Anchor(*e.joint),
                            e.joint->connectedBody()->transform().TransformPoint(e.onConnected)));
    return worst;
  }

  bool AllHolding() const {
    return std::all_of(ends.begin(), ends.end(), [](const End& e) { return e.joint->isHolding(); });
  }
};

// Turns the ragdoll on and throws it when anything first enters its trigger, as a bullet's
// contact kills a bot in the middle of the physics step.
class KillZone : public engine::Behaviour {
  FLAGFALL_REFLECT(KillZone, engine::Behaviour)

 public:
  Ragdoll* ragdoll = nullptr;
  Vector3 direction;
  float power = 0;
  bool fired = false;

  void OnTriggerEnter(engine::Collider&) override {
    if (fired) return;
    fired = true;
    ragdoll->TurnOn();
    ragdoll->ThroughTo(direction, power);
  }
};

}  // namespace

TEST(Ragdoll, FindRigidbodiesTakesTheLimbsButNotTheBotsOwnBody) {
  FallenSoldier s;
  std::set<std::string> names;
  for (Rigidbody* body : s.Bodies())
    names.insert(body->gameObject().name());
  const std::set<std::string> limbs = {"Hips",       "Spine",      "Head",       "UpperArm_L",
                                       "LowerArm_L", "UpperArm_R", "LowerArm_R", "UpperLeg_L",
                                       "LowerLeg_L", "UpperLeg_R", "LowerLeg_R"};
  EXPECT_EQ(names, limbs);
  EXPECT_EQ(s.ragdoll->rigidbodies().size(), 11u);
  EXPECT_EQ(s.ragdoll->colliders().size(), 11u);
  EXPECT_EQ(s.ragdoll->specialColliders().size(), 11u);

  // A bot's root carries a body of its own that the bot moves; it is no limb. Its collider is
  // listed with the rest, for the editor to trim.
  s.soldier->AddComponent<engine::CapsuleCollider>();
  s.soldier->AddComponent<Rigidbody>().SetIsKinematic(true);
  s.ragdoll->FindRigidbodies();
  EXPECT_EQ(s.ragdoll->rigidbodies().size(), 11u);
  EXPECT_EQ(s.ragdoll->colliders().size(), 12u);
  EXPECT_EQ(s.ragdoll->specialColliders().size(), 12u);
}

TEST(Ragdoll, StartTurnsTheLimbsOffOnlyWhenDefaultOff) {
  for (const bool defaultOff : {true, false}) {
    SCOPED_TRACE(defaultOff);
    FallenSoldier s(defaultOff);
    // Limbs left dynamic by whoever built the rig before the first frame.
    for (Rigidbody* body : s.Bodies()) {
      body->SetIsKinematic(false);
      body->SetUseGravity(true);
    }
    const float hips = s.Bodies().front()->transform().position().y;
    s.Steps(50);
    for (Rigidbody* body : s.Bodies()) {
      EXPECT_EQ(body->isKinematic(), defaultOff) << body->gameObject().name();
      EXPECT_EQ(body->useGravity(), !defaultOff) << body->gameObject().name();
    }
    if (defaultOff)
      EXPECT_EQ(s.Bodies().front()->transform().position().y, hips);
    else
      EXPECT_LT(s.Bodies().front()->transform().position().y, hips - 0.2f);
  }
}

TEST(Ragdoll, TurnOnDropsTheBodyInOnePieceOntoTheGround) {
  FallenSoldier s;
  s.Steps(2);
  JointGaps gaps(*s.soldier);
  ASSERT_EQ(gaps.ends.size(), 10u);
  s.ragdoll->TurnOn();
  float worstGap = 0;
  for (int i = 0; i < 250; ++i) {
    s.Steps(1);
    worstGap = std::max(worstGap, gaps.Worst());
  }
  EXPECT_TRUE(gaps.AllHolding());
  EXPECT_LT(worstGap, 0.1f) << "a limb came off its joint";
  const Vector3 hips = s.Bodies().front()->transform().position();
  EXPECT_LT(hips.y, 0.5f) << "the body fell";
  for (Rigidbody* body : s.Bodies()) {
    const std::string& name = body->gameObject().name();
    const Vector3 p = body->transform().position();
    EXPECT_GT(p.y, -0.05f) << name << " went through the ground";
    EXPECT_LT(p.y, 0.6f) << name << " is not lying on the ground";
    EXPECT_LT(Vector3::Distance(p, hips), 1.1f) << name << " is far from the hips";
    EXPECT_LT(body->velocity().magnitude(), 0.2f) << name << " has not come to rest";
  }
}

TEST(Ragdoll, ThroughToRightAfterTurnOnThrowsTheCorpse) {
  // The corpse is thrown along the blow, whether the bot dies between frames or inside a
  // physics callback; where it would have lain unthrown is the yardstick.
  auto restingPlace = [] {
    FallenSoldier s;
    s.Steps(2);
    s.ragdoll->TurnOn();
    s.Steps(100);
    return s.CentreOfMass();
  };
  const Vector3 unthrown = restingPlace();
  struct Case {
    const char* what;
    Vector3 direction;
    bool fromCallback;
  };
  const Case cases[] = {
      {"forward, between frames", {0, 0, 1}, false},
      {"to the right and up, between frames", Vector3{1, 0.5f, 0}.normalized(), false},
      {"back and left, inside a trigger callback", Vector3{-1, 0, -1}.normalized(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FallenSoldier s;
    s.Steps(2);
    JointGaps gaps(*s.soldier);
    const float power = 15;
    if (c.fromCallback) {
      engine::GameObject& zone = s.world->CreateGameObject("KillZone");
      zone.transform().SetPosition({0, 1, 0});
      zone.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
      auto& kill = zone.AddComponent<KillZone>();
      kill.ragdoll = s.ragdoll;
      kill.direction = c.direction;
      kill.power = power;
      s.Steps(1);
      ASSERT_TRUE(kill.fired);
    } else {
      s.ragdoll->TurnOn();
      s.ragdoll->ThroughTo(c.direction, power);
    }
    float worstGap = 0;
    for (int i = 0; i < 100; ++i) {
      s.Steps(1);
      worstGap = std::max(worstGap, gaps.Worst());
    }
    const Vector3 moved = s.CentreOfMass() - unthrown;
    const Vector3 flat = Vector3{c.direction.x, 0, c.direction.z}.normalized();
    const float along = Vector3::Dot(moved, flat);
    const Vector3 across = Vector3::ProjectOnPlane(moved, flat);
    EXPECT_GT(along, 0.75f);  // how far it tumbles on depends on how it lands
    EXPECT_LT((Vector3{across.x, 0, across.z}.magnitude()), along * 0.5f);
    EXPECT_LT(worstGap, 0.1f) << "a limb came off its joint";
  }
}

TEST(Ragdoll, TheCorpseComesToRestAndSleepsBeforeItIsTakenAway) {
  // A bot's corpse lies five seconds; once it lies still it should cost nothing. Limbs dangling
  // from a joint swing like pendulums, so they are damped, and limbs that tremble against their
  // joints' limits still count as at rest. In a battle, bodies come and go, and the physics'
  // list of them is no longer in the order of the rig: writing a limb's pose moves the limbs
  // below it, so a limb written before the one it hangs from was carried off its pose and woken,
  // and most such corpses never slept.
  struct Case {
    const char* what;
    Vector3 direction;
    float power;
    unsigned shuffle;  // 0: the bodies in the rig's order; else the seed of a shuffle
  };
  const Case cases[] = {
      {"dropped where it stood", {0, 0, 1}, 0, 0},
      {"thrown forward", {0, 0, 1}, 20, 0},
      {"thrown hard to the side and up", Vector3{1, 0.3f, 0}.normalized(), 40, 0},
      {"thrown back and left", Vector3{-1, 0, -1}.normalized(), 20, 0},
      {"dropped, bodies enabled again in shuffle 1", {0, 0, 1}, 0, 1},
      {"dropped, bodies enabled again in shuffle 2", {0, 0, 1}, 0, 2},
      {"dropped, bodies enabled again in shuffle 3", {0, 0, 1}, 0, 3},
      {"dropped, bodies enabled again in shuffle 4", {0, 0, 1}, 0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FallenSoldier s;
    s.Steps(2);
    if (c.shuffle) {
      auto bodies = s.Bodies();
      for (Rigidbody* body : bodies)
        body->SetEnabled(false);
      std::mt19937 random(c.shuffle);
      std::shuffle(bodies.begin(), bodies.end(), random);
      for (Rigidbody* body : bodies)
        body->SetEnabled(true);
    }
    s.ragdoll->TurnOn();
    s.ragdoll->ThroughTo(c.direction, c.power);
    int steps = 0;
    const auto asleep = [&] {
      const auto bodies = s.Bodies();
      return std::all_of(bodies.begin(), bodies.end(),
                         [](const Rigidbody* b) { return b->IsSleeping(); });
    };
    while (!asleep() && steps < 200) {
      s.Steps(1);
      ++steps;
    }
    EXPECT_LT(steps, 175) << "still awake after " << steps * engine::Time::kFixedDeltaTime << " s";
  }
}

TEST(Ragdoll, ALimbOnTheGroundNeitherRollsNorSpinsOn) {
  // A lying forearm touches the ground along its length, and nothing but the joints held it
  // from rolling about that length or spinning on the ground: set turning, it went on rocking
  // at more than half a radian a second, which kept corpses awake. It should come to a stop.
  struct Case {
    const char* what;
    bool aboutItsLength;
  };
  for (const Case c : {Case{"rolling", true}, Case{"spinning", false}}) {
    SCOPED_TRACE(c.what);
    FallenSoldier s;
    s.Steps(2);
    s.ragdoll->TurnOn();
    s.Steps(200);  // lying still
    Rigidbody* forearm = nullptr;
    for (Rigidbody* body : s.Bodies())
      if (body->gameObject().name() == "LowerArm_L") forearm = body;
    ASSERT_NE(forearm, nullptr);
    const auto* capsule = forearm->GetComponent<engine::CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    Vector3 length;
    length[capsule->direction()] = 1;
    length = forearm->transform().TransformDirection(length);
    ASSERT_LT(std::abs(length.y), 0.5f) << "the forearm does not lie along the ground";
    forearm->WakeUp();
    forearm->SetAngularVelocity((c.aboutItsLength ? length : Vector3{0, 1, 0}) * 4.0f);
    s.Steps(8);  // the joints and the ground take the spin
    float fastest = 0;
    for (int i = 0; i < 12; ++i) {
      s.Steps(1);
      fastest = std::max(fastest, forearm->angularVelocity().magnitude());
    }
    EXPECT_LT(fastest, 0.15f) << "rad/s, still turning";
  }
}

TEST(Ragdoll, TurnOffHoldsTheLimbsWhereTheyAre) {
  FallenSoldier s;
  s.Steps(2);
  s.ragdoll->TurnOn();
  s.Steps(15);  // falling, not yet down
  s.ragdoll->TurnOff();
  s.Steps(1);
  std::vector<Vector3> held;
  for (Rigidbody* body : s.Bodies())
    held.push_back(body->transform().position());
  s.Steps(60);
  for (std::size_t i = 0; i < held.size(); ++i) {
    Rigidbody& body = *s.Bodies()[i];
    EXPECT_TRUE(body.isKinematic());
    EXPECT_FALSE(body.useGravity());
    EXPECT_EQ(body.transform().position(), held[i]) << body.gameObject().name();
  }
  EXPECT_GT(s.Bodies().front()->transform().position().y, 0.5f) << "stopped in mid-fall";
}

TEST(Ragdoll, SpecialCollidersSwitchBetweenTriggerAndSolid) {
  FallenSoldier s;
  // The editor kept only the trunk's colliders as special.
  Ragdoll::Colliders trunk;
  for (const auto& collider : s.ragdoll->colliders()) {
    const std::string& name = collider->gameObject().name();
    if (name == "Hips" || name == "Spine") trunk.push_back(collider);
  }
  ASSERT_EQ(trunk.size(), 2u);
  s.ragdoll->SetSpecialColliders(trunk);
  s.Steps(1);
  auto* physics = s.world->GetSubsystem<engine::PhysicsWorld>();
  // A ray through the chest meets the spine while it is solid.
  auto rayHitsSpine = [&] {
    engine::RaycastHit hit;
    return physics->Raycast({0, 1.3f, -3}, {0, 0, 1}, 10, hit) &&
           hit.collider->gameObject().name() == "Spine";
  };
  auto triggers = [&] {
    std::set<std::string> names;
    for (const auto& collider : s.ragdoll->colliders())
      if (collider->isTrigger()) names.insert(collider->gameObject().name());
    return names;
  };
  ASSERT_TRUE(rayHitsSpine());
  s.ragdoll->MakeTrigger();
  EXPECT_EQ(triggers(), (std::set<std::string>{"Hips", "Spine"}));
  EXPECT_FALSE(rayHitsSpine());
  s.ragdoll->MakeCollider();
  EXPECT_TRUE(triggers().empty());
  EXPECT_TRUE(rayHitsSpine());
  // Dying in a vehicle: turning on makes them solid again first.
  s.ragdoll->MakeTrigger();
  s.ragdoll->TurnOn();
  EXPECT_TRUE(triggers().empty());
}
