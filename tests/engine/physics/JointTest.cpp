#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "PhysicsScene.h"
#include "engine/physics/CharacterJoint.h"

using namespace engine;

namespace {

// Counts the collisions its object's body starts with one other object.
class Touches : public Behaviour {
  FLAGFALL_REFLECT(Touches, engine::Behaviour)

 public:
  const GameObject* other = nullptr;
  int count = 0;

  void OnCollisionEnter(const Collision& c) override {
    if (c.gameObject == other) ++count;
  }
};

// Two 0.4 m boxes side by side, the right one (the limb) jointed to the left (the parent) at
// the point halfway between them; twist about x, swing1 about y, swing2 about z.
struct Pair {
  PhysicsScene scene;
  BoxCollider& parentBox;
  BoxCollider& limbBox;
  Rigidbody& parent;
  Rigidbody& limb;
  CharacterJoint& joint;
  Vector3 anchorOnParent;  // the anchor in the parent's frame

  explicit Pair(float gap = 0.5f, bool gravity = true, bool enableCollision = false)
      : parentBox(scene.Box("Parent", {0, 3, 0}, {0.4f, 0.4f, 0.4f})),
        limbBox(scene.Box("Limb", {gap, 3, 0}, {0.4f, 0.4f, 0.4f})),
        parent(scene.Body(parentBox)),
        limb(scene.Body(limbBox)),
        joint(limbBox.gameObject().AddComponent<CharacterJoint>()) {
    parent.SetUseGravity(gravity);
    limb.SetUseGravity(gravity);
    joint.SetAnchor({-gap / 2, 0, 0});
    joint.SetAxis({1, 0, 0});
    joint.SetSwingAxis({0, 1, 0});
    joint.SetTwistLimits(-15, 40);
    joint.SetSwingLimits(25, 60);
    joint.SetEnableCollision(enableCollision);
    joint.SetConnectedBody(&parent);
    anchorOnParent = parent.transform().InverseTransformPoint(AnchorInWorld());
  }

  Vector3 AnchorInWorld() const { return limb.transform().TransformPoint(joint.anchor()); }
  // How far the two ends of the joint have come apart.
  float Separation() const {
    return Vector3::Distance(AnchorInWorld(), parent.transform().TransformPoint(anchorOnParent));
  }
  float BendDegrees() const {
    return Quaternion::Angle(parent.transform().rotation(), limb.transform().rotation());
  }
};

}  // namespace

TEST(PhysicsJoints, HoldTwoBoxesDroppedOnTheFloor) {
  Pair pair;
  pair.scene.Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  // Tight limits, so that any turn past them shows however the three angles combine (a turn
  // within all three is at most their sum); and a spin to throw the limb about as it falls.
  pair.joint.SetTwistLimits(-10, 10);
  pair.joint.SetSwingLimits(10, 10);
  pair.limb.SetAngularVelocity({4, 6, 3});
  float worstSeparation = 0, worstBend = 0;
  for (int i = 0; i < 200; ++i) {
    pair.scene.Steps(1);
    worstSeparation = std::max(worstSeparation, pair.Separation());
    worstBend = std::max(worstBend, pair.BendDegrees());
  }
  EXPECT_TRUE(pair.joint.isHolding());
  EXPECT_LT(pair.parent.transform().position().y, 0.5f);  // both came down
  EXPECT_LT(pair.limb.transform().position().y, 0.5f);
  EXPECT_LT(worstSeparation, 0.05f);
  EXPECT_LT(worstBend, 30 + 3);  // the solver gives a little
}

TEST(PhysicsJoints, StopTheLimbAtEachLimit) {
  // A steady torque on the limb, without gravity, turns it until the joint stops it.
  struct Case {
    Vector3 torque;
    float limit;
  };
  const Case cases[] = {
      {{1, 0, 0}, 40},                    // high twist
      {{-1, 0, 0}, 15},                   // low twist
      {{0, 1, 0}, 25},                    // swing1, either way
      {{0, -1, 0}, 25}, {{0, 0, 1}, 60},  // swing2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.torque.x << " " << c.torque.y << " " << c.torque.z);
    Pair pair(0.5f, false);
    pair.parent.SetMass(50);
    for (int i = 0; i < 150; ++i) {
      pair.limb.AddTorque(pair.parent.transform().rotation() * (c.torque * 0.3f));
      pair.scene.Steps(1);
    }
    EXPECT_NEAR(pair.BendDegrees(), c.limit, 3);
    EXPECT_LT(pair.Separation(), 0.02f);
  }
}

TEST(PhysicsJoints, StopALimbFlungAtALimitFarAway) {
  // A limb well inside its range needs no help from the joint until it nears a limit; flung
  // hard, it gets there within a step or two, and must still stop there.
  struct Case {
    Vector3 spin;  // radians per second, in the parent's frame
    float limit;
  };
  const Case cases[] = {
      {{20, 0, 0}, 40},   // high twist
      {{-25, 0, 0}, 15},  // low twist
      {{0, 0, 30}, 60},   // swing2
      {{0, 0, -12}, 60},  // swing2, slower
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.spin.x << " " << c.spin.y << " " << c.spin.z);
    Pair pair(0.5f, false);
    pair.parent.SetMass(50);
    pair.scene.Steps(1);
    pair.limb.SetAngularVelocity(pair.parent.transform().rotation() * c.spin);
    float worstBend = 0;
    for (int i = 0; i < 50; ++i) {
      pair.scene.Steps(1);
      worstBend = std::max(worstBend, pair.BendDegrees());
    }
    EXPECT_LT(worstBend, c.limit + 4);
    EXPECT_LT(pair.Separation(), 0.02f);
  }
}

TEST(PhysicsJoints, EnableCollisionDecidesWhetherTheTwoBodiesTouch) {
  for (const bool enable : {false, true}) {
    SCOPED_TRACE(enable);
    // Boxes that overlap a little at the joint, as limbs do.
    Pair pair(0.38f, false, enable);
    auto& touches = pair.limbBox.gameObject().AddComponent<Touches>();
    touches.other = &pair.parentBox.gameObject();
    pair.scene.Steps(5);
    EXPECT_TRUE(pair.joint.isHolding());
    EXPECT_EQ(touches.count > 0, enable);
  }
}

TEST(PhysicsJoints, LetGoWhenASideGoesOrTurnsKinematic) {
  struct Case {
    const char* name;
    std::function<void(Pair&)> act;
    bool jointLives;                  // the act leaves the joint component in place
    bool registered;                  // and enabled, still known to the physics world
    std::function<void(Pair&)> undo;  // if set, undoing the act makes the joint hold again
  };
  const Case cases[] = {
      {"destroy the parent", [](Pair& p) { p.scene.world->Destroy(p.parent.gameObject()); }, true,
       true, nullptr},
      {"destroy the parent's body", [](Pair& p) { p.scene.world->Destroy(p.parent); }, true, true,
       nullptr},
      {"destroy the limb", [](Pair& p) { p.scene.world->Destroy(p.limb.gameObject()); }, false,
       false, nullptr},
      {"destroy the joint", [](Pair& p) { p.scene.world->Destroy(p.joint); }, false, false,
       nullptr},
      {"disable the joint", [](Pair& p) { p.joint.SetEnabled(false); }, true, false,
       [](Pair& p) { p.joint.SetEnabled(true); }},
      {"disable the parent's body", [](Pair& p) { p.parent.SetEnabled(false); }, true, true,
       [](Pair& p) { p.parent.SetEnabled(true); }},
      {"deactivate the limb", [](Pair& p) { p.limb.gameObject().SetActive(false); }, true, false,
       [](Pair& p) { p.limb.gameObject().SetActive(true); }},
      {"make the limb kinematic", [](Pair& p) { p.limb.SetIsKinematic(true); }, true, true,
       [](Pair& p) { p.limb.SetIsKinematic(false); }},
      {"unhook the parent", [](Pair& p) { p.joint.SetConnectedBody(nullptr); }, true, true,
       [](Pair& p) { p.joint.SetConnectedBody(&p.parent); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pair pair;
    pair.scene.Steps(3);
    ASSERT_TRUE(pair.joint.isHolding());
    c.act(pair);
    pair.scene.Steps(20);  // what remains steps on without touching what went
    EXPECT_EQ(pair.scene.physics.jointCount(), c.registered ? 1u : 0u);
    if (c.jointLives) {
      EXPECT_FALSE(pair.joint.isHolding());
    }
    if (!c.undo) continue;
    c.undo(pair);
    pair.scene.Steps(20);
    EXPECT_TRUE(pair.joint.isHolding());
    EXPECT_LT(pair.Separation(), 0.05f);
  }
}

TEST(PhysicsJoints, WaitWhileKinematicAndHoldOnceBothFall) {
  // A ragdoll's bodies wait kinematic; the joint holds nothing until they are let go.
  Pair pair(0.5f, true);
  pair.parent.SetIsKinematic(true);
  pair.limb.SetIsKinematic(true);
  pair.scene.Steps(5);
  EXPECT_FALSE(pair.joint.isHolding());
  EXPECT_EQ(pair.scene.physics.jointCount(), 1u);
  // Animated apart from the pose the joint first saw, then let go: it pulls them back together.
  pair.limb.transform().SetPosition({0.6f, 3, 0});
  pair.scene.Steps(1);
  pair.parent.SetIsKinematic(false);
  pair.limb.SetIsKinematic(false);
  pair.scene.Steps(30);
  EXPECT_TRUE(pair.joint.isHolding());
  EXPECT_LT(pair.Separation(), 0.02f);
}

TEST(PhysicsJoints, KeepHoldingThroughABodyRebuild) {
  Pair pair;
  pair.scene.Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  pair.scene.Steps(10);
  ASSERT_TRUE(pair.joint.isHolding());
  // A new collider remakes the limb's compound shape and mass; a child collider joins it too.
  pair.limbBox.gameObject().AddComponent<SphereCollider>().SetRadius(0.25f);
  auto& child = pair.scene.Object("Knob", {0.7f, 3, 0}, 0, &pair.limb.transform());
  child.AddComponent<SphereCollider>().SetRadius(0.1f);
  pair.limb.SetMass(3);
  float worstSeparation = 0;
  for (int i = 0; i < 150; ++i) {
    pair.scene.Steps(1);
    worstSeparation = std::max(worstSeparation, pair.Separation());
  }
  EXPECT_TRUE(pair.joint.isHolding());
  EXPECT_LT(worstSeparation, 0.05f);
  EXPECT_LT(pair.limb.transform().position().y, 0.6f);
}

TEST(PhysicsJoints, ACopiedRigHoldsItsOwnParts) {
  // An upper and a lower arm, the lower one a child jointed to its parent, as in a soldier.
  PhysicsScene scene;
  GameObject& upper = scene.Object("Upper", {0, 3, 0});
  upper.AddComponent<BoxCollider>().SetSize({0.2f, 0.4f, 0.2f});
  Rigidbody& upperBody = upper.AddComponent<Rigidbody>();
  GameObject& lower = scene.Object("Lower", {0, 2.6f, 0}, 0, &upper.transform());
  lower.AddComponent<BoxCollider>().SetSize({0.2f, 0.4f, 0.2f});
  lower.AddComponent<Rigidbody>();
  auto& joint = lower.AddComponent<CharacterJoint>();
  joint.SetAnchor({0, 0.2f, 0});
  joint.SetConnectedBody(&upperBody);

  GameObject& copy = scene.world->Instantiate(upper, {4, 3, 0}, Quaternion::identity());
  auto* copiedJoint = copy.transform().Find("Lower")->gameObject().GetComponent<CharacterJoint>();
  ASSERT_NE(copiedJoint, nullptr);
  EXPECT_EQ(copiedJoint->connectedBody(), copy.GetComponent<Rigidbody>());
  EXPECT_EQ(copiedJoint->anchor(), joint.anchor());
  scene.Steps(30);
  EXPECT_TRUE(joint.isHolding());
  EXPECT_TRUE(copiedJoint->isHolding());
  // The copy hangs together where it was put, not from the original.
  const Vector3 elbow = copy.transform().TransformPoint({0, -0.2f, 0});
  EXPECT_LT(Vector3::Distance(elbow, copiedJoint->transform().TransformPoint({0, 0.2f, 0})), 0.02f);
  EXPECT_NEAR(copiedJoint->transform().position().x, 4, 0.1f);
}
