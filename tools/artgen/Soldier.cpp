// The soldier: rigid parts under bones, hit zones on the parts, ragdoll bodies kinematic until
// the game lets them fall (jointed, so the limbs then hang together), and the clips and
// controller the bots' animation calls use.
#include <cctype>
#include <string>

#include "ClipBuilder.h"
#include "ContentParts.h"
#include "ContentWriter.h"
#include "ControllerBuilder.h"
#include "MeshBuilder.h"
#include "Node.h"
#include "Palette.h"
#include "Particles.h"

namespace engine {

namespace {

using namespace palette;

// `name` goes into the mesh file names and, with its first letter raised, into the prefab's name,
// so it must not be empty. The colours affect only the meshes.
struct Uniform {
  std::string name;
  std::string tag;
  Color32 cloth;
  Color32 helmet;
  Color32 vest;
};

// Limbs hang down from their joints (the object origins), so rotations about x swing them.
void SoldierMeshes(ContentWriter& out, const Uniform& u) {
  // SoldierPrefab builds the same prefix to find these meshes, so the naming must change in both
  // places.
  const std::string p = "soldier_" + u.name + "_";
  out.Mesh(p + "hips", MeshBuilder()
                           .Box({0, -0.02f, 0}, {0.36f, 0.2f, 0.22f}, u.cloth)
                           .Box({0, 0.07f, 0}, {0.38f, 0.05f, 0.24f}, kStrap));
  out.Mesh(p + "spine", MeshBuilder()
                            .Tapered({0, 0.25f, 0}, {0.36f, 0.5f, 0.22f}, 0.44f, 0.24f, u.cloth)
                            .Box({0, 0.22f, 0.01f}, {0.4f, 0.32f, 0.27f}, u.vest)
                            .Box({-0.1f, 0.16f, 0.14f}, {0.09f, 0.1f, 0.04f}, kStrap)
                            .Box({0.1f, 0.16f, 0.14f}, {0.09f, 0.1f, 0.04f}, kStrap)
                            .Cylinder({0, 0.5f, 0}, 0.06f, 0.08f, 6, 1, kSkin));
  out.Mesh(p + "head", MeshBuilder()
                           .Ball({0, 0.12f, 0.01f}, {0.1f, 0.12f, 0.11f}, 4, 7, kSkin)
                           .Tapered({0, 0.2f, 0}, {0.25f, 0.12f, 0.27f}, 0.2f, 0.22f, u.helmet)
                           .Box({0, 0.145f, 0.1f}, {0.15f, 0.025f, 0.03f}, kVisor));
  // Arm and leg meshes are symmetrical in x, so one mesh serves both sides.
  out.Mesh(p + "upperarm", MeshBuilder()
                               .Box({0, -0.14f, 0}, {0.12f, 0.3f, 0.12f}, u.cloth)
                               .Box({0, -0.02f, 0}, {0.14f, 0.08f, 0.14f}, u.vest));
  out.Mesh(p + "lowerarm",
           MeshBuilder().Tapered({0, -0.13f, 0}, {0.09f, 0.27f, 0.09f}, 0.11f, 0.11f, u.cloth));
  out.Mesh(p + "hand", MeshBuilder()
                           .Box({0, -0.06f, 0.01f}, {0.08f, 0.12f, 0.09f}, kGlove)
                           .Box({0, -0.04f, 0.06f}, {0.03f, 0.07f, 0.03f}, kGlove));
  out.Mesh(p + "upperleg",
           MeshBuilder().Tapered({0, -0.21f, 0}, {0.13f, 0.44f, 0.14f}, 0.16f, 0.17f, u.cloth));
  // The boot belongs to this mesh, as there is no foot bone. The knee sits at 0.95 - 0.06 - 0.44 =
  // 0.45 m and the sole 0.45 m below it, so a straight leg just reaches the ground.
  out.Mesh(p + "lowerleg", MeshBuilder()
                               .Box({0, -0.18f, 0}, {0.12f, 0.36f, 0.13f}, u.cloth)
                               .Box({0, -0.03f, 0.02f}, {0.14f, 0.1f, 0.1f}, u.vest)
                               .Box({0, -0.4f, 0.04f}, {0.14f, 0.1f, 0.24f}, kBoot));
}

// What a hit on a zone is worth: the game's BodyType values.
enum class Zone { Head = 0, Arm = 1, Body = 2, Leg = 3 };

// A hit zone: the part's collider, tagged for bullets, with the zone's kind and a ragdoll body
// that waits kinematic. A limb hanging from its joint swings like a pendulum and a fallen body
// would not come to rest for seconds, so the limbs' turning is damped (angular drag 2): they
// lose most of their spin within a second.
// A fallen body's parts fall at once and are no longer hit zones.
Node& LimbPart(Node& parent, const std::string& name, const Vector3& at, const std::string& mesh,
               float mass, Zone zone, bool fallen) {
  Node& n = parent.Child(name).At(at);
  n.Draw(mesh, "materials/vertex.material.json");
  if (fallen) {
    n.Layer("Ragdoll");
    n.Body(mass, false, true, 2);
    return n;
  }
  n.Tag("BodyPart").Layer("BodyPart");
  n.Body(mass, true, false, 2);
  n.Add({{"type", "BodyPart"}, {"_bodyType", static_cast<int>(zone)}});
  return n;
}

// A ragdoll joint at the limb's origin, to the part it hangs from (a path in the prefab). The
// joint holds nothing while the bodies wait kinematic. Twist is the bend about x, the way the
// clips swing the limbs (for a hanging limb a negative bend swings it forward, for the spine
// and head a positive one leans them forward); swing1 turns the limb about its length, swing2
// leans it sideways. Neighbours overlap at the joint, so they do not collide with each other.
void Joint(Node& limb, const std::string& parentPath, float lowBend, float highBend, float turn,
           float lean) {
  // The limits are degrees, the low one negative and the high one positive around the straight
  // bind pose. The connected body is given as text, so a renamed part needs its paths changed too.
  limb.Add({{"type", "CharacterJoint"},
            {"_connectedBody", parentPath},
            {"_anchor", ContentWriter::Vec(Vector3::zero())},
            {"_axis", ContentWriter::Vec({1, 0, 0})},
            {"_swingAxis", ContentWriter::Vec({0, 1, 0})},
            {"_lowTwistLimit", ContentWriter::Round(lowBend)},
            {"_highTwistLimit", ContentWriter::Round(highBend)},
            {"_swing1Limit", ContentWriter::Round(turn)},
            {"_swing2Limit", ContentWriter::Round(lean)},
            {"_enableCollision", false}});
}

// A soldier, or (fallen) the body a soldier leaves: the same parts, falling as a ragdoll from
// the start, with an empty hand where the game puts the gun it dropped.
void SoldierPrefab(ContentWriter& out, const Uniform& u, bool fallen = false) {
  const std::string m = "meshes/soldier_" + u.name + "_";
  Node root("Soldier" + std::string(1, char(std::toupper(u.name[0]))) + u.name.substr(1) +
            (fallen ? "Fallen" : ""));
  const auto Part = [fallen](Node& parent, const std::string& name, const Vector3& at,
                             const std::string& mesh, float mass, Zone zone) -> Node& {
    return LimbPart(parent, name, at, mesh, mass, zone, fallen);
  };
  if (fallen) {
    root.Layer("Ragdoll");
  } else {
    root.Tag(u.tag).Layer("Character");
    root.Animate("animation/controllers/soldier.controller.json");
    root.Sound("sounds/footstep.wav");
    root.Sound("sounds/shot_rifle.wav", false, false, 0.9f, 200);
  }

  Node& hips = Part(root, "Hips", {0, 0.95f, 0}, m + "hips.mesh.json", 12, Zone::Body);
  hips.Box({0, 0, 0}, {0.36f, 0.2f, 0.22f});
  Node& spine = Part(hips, "Spine", {0, 0.08f, 0}, m + "spine.mesh.json", 14, Zone::Body);
  spine.Box({0, 0.25f, 0}, {0.42f, 0.5f, 0.26f});
  const std::string hipsPath = root.name() + "/Hips", spinePath = hipsPath + "/Spine";
  Joint(spine, hipsPath, -25, 50, 30, 25);
  Node& head = Part(spine, "Head", {0, 0.52f, 0}, m + "head.mesh.json", 5, Zone::Head);
  head.Sphere({0, 0.13f, 0}, 0.14f);
  Joint(head, spinePath, -40, 45, 60, 30);
  for (int side = 0; side < 2; ++side) {
    const std::string s = side == 0 ? "_L" : "_R";
    const float x = side == 0 ? -1.0f : 1.0f;
    Node& upper =
        Part(spine, "UpperArm" + s, {0.25f * x, 0.45f, 0}, m + "upperarm.mesh.json", 2, Zone::Arm);
    upper.Capsule({0, -0.14f, 0}, 0.07f, 0.32f);
    Joint(upper, spinePath, -150, 60, 45, 80);
    Node& lower =
        Part(upper, "LowerArm" + s, {0, -0.29f, 0}, m + "lowerarm.mesh.json", 1.5f, Zone::Arm);
    lower.Capsule({0, -0.13f, 0}, 0.06f, 0.3f);
    Joint(lower, spinePath + "/UpperArm" + s, -140, 5, 30, 5);
    Node& hand = lower.Child("Hand" + s).At({0, -0.27f, 0});
    hand.Draw(m + "hand.mesh.json", "materials/vertex.material.json");
    // The third-person gun hangs here, pointing forward out of the fist.
    if (side == 1 && fallen) hand.Child("WeaponSocket").At({0, -0.07f, 0.03f}, {90, 0, 0});
    if (side == 1 && !fallen) {
      Node& socket = hand.Child("WeaponSocket").At({0, -0.07f, 0.03f}, {90, 0, 0});
      // The bot's rifle: the first-person model's body and magazine, held at the grip.
      Node& rifle = socket.Child("Rifle").At({0, 0.07f, 0.03f});
      rifle.Draw("meshes/gun_rifle.mesh.json", "materials/vertex_metal.material.json");
      rifle.Child("Magazine")
          .At({0, -0.03f, 0.09f})
          .Draw("meshes/gun_rifle_Magazine.mesh.json", "materials/vertex_metal.material.json");
      ParticleLook flash;
      flash.duration = 0.05f;
      flash.lifetime = 0.06f;
      flash.speed = 1.5f;
      flash.size = 0.15f;
      flash.endSize = 0.03f;
      flash.color = {1, 0.85f, 0.45f, 1};
      flash.endColor = {1, 0.5f, 0.1f, 0};
      flash.burst = 6;
      flash.cone = 15;
      flash.playOnAwake = false;
      rifle.Child("Muzzle").At({0, 0.03f, 0.58f}).Add(Particles(flash));
    }
    Node& thigh =
        Part(hips, "UpperLeg" + s, {0.1f * x, -0.06f, 0}, m + "upperleg.mesh.json", 7, Zone::Leg);
    thigh.Capsule({0, -0.21f, 0}, 0.085f, 0.46f);
    Joint(thigh, hipsPath, -110, 40, 20, 40);
    Node& shin =
        Part(thigh, "LowerLeg" + s, {0, -0.44f, 0}, m + "lowerleg.mesh.json", 4, Zone::Leg);
    shin.Capsule({0, -0.2f, 0.02f}, 0.075f, 0.46f);
    Joint(shin, hipsPath + "/UpperLeg" + s, -5, 140, 10, 5);
  }
  out.Json("prefabs/" + root.name() + ".prefab.json", root.ToJson());
}

// The ten jointed parts, as paths below the prefab's root. They must match the names given in
// SoldierPrefab; the hips are left out because Clip treats them separately.
const char* const kSoldierParts[] = {
    "Hips/Spine",
    "Hips/Spine/Head",
    "Hips/Spine/UpperArm_L",
    "Hips/Spine/UpperArm_L/LowerArm_L",
    "Hips/Spine/UpperArm_R",
    "Hips/Spine/UpperArm_R/LowerArm_R",
    "Hips/UpperLeg_L",
    "Hips/UpperLeg_L/LowerLeg_L",
    "Hips/UpperLeg_R",
    "Hips/UpperLeg_R/LowerLeg_R",
};

// Finishes each clip the same way and writes it. The clip arrives with its own curves set, then
// the hips' rest position and all ten parts are held, so limbs a clip says nothing about are
// covered too. The result is what the controller's states take as their clip.
std::string Clip(ContentWriter& out, const std::string& name, ClipBuilder clip) {
  clip.HoldPosition("Hips", {0, 0.95f, 0});
  for (const char* part : kSoldierParts)
    clip.HoldRotation(part);
  return out.Json("animation/clips/" + name + ".clip.json", clip.ToJson());
}

// Clips pose the limbs relative to the bind pose, where every part hangs straight.
void SoldierAnimation(ContentWriter& out) {
  // These paths repeat entries of kSoldierParts; a different spelling would name another part.
  const std::string hips = "Hips", spine = "Hips/Spine", head = "Hips/Spine/Head";
  const std::string armL = "Hips/Spine/UpperArm_L", armR = "Hips/Spine/UpperArm_R";
  const std::string foreL = armL + "/LowerArm_L", foreR = armR + "/LowerArm_R";
  const std::string legL = "Hips/UpperLeg_L", legR = "Hips/UpperLeg_R";
  const std::string shinL = legL + "/LowerLeg_L", shinR = legR + "/LowerLeg_R";
  const Vector3 z = Vector3::zero();

  // A slow breath of 2.4 s. As in the other looping clips, the last key equals the first, so the
  // loop closes without a jump.
  const std::string idle =
      Clip(out, "soldier_idle",
           ClipBuilder(2.4f, true)
               .Rotate(spine, {{0, {2, 0, 0}}, {1.2f, {4, 0, 0}}, {2.4f, {2, 0, 0}}})
               .Rotate(armL, {{0, {-8, 0, -6}}, {1.2f, {-10, 0, -7}}, {2.4f, {-8, 0, -6}}})
               .Rotate(armR, {{0, {-8, 0, 6}}, {1.2f, {-10, 0, 7}}, {2.4f, {-8, 0, 6}}})
               .Rotate(foreL, {{0, {-20, 0, 0}}, {2.4f, {-20, 0, 0}}})
               .Rotate(foreR, {{0, {-20, 0, 0}}, {2.4f, {-20, 0, 0}}}));
  // One cycle is two strides, with the legs half a cycle apart: at 0 the left thigh is at -40,
  // forward, and the right at 35; at 0.35 they have swapped. The hips are lowest at those same
  // moments, when the Step events fire.
  auto run = [&](bool aiming) {
    ClipBuilder c(0.7f, true);
    c.Move(hips, {{0, {0, 0.93f, 0}},
                  {0.175f, {0, 0.98f, 0}},
                  {0.35f, {0, 0.93f, 0}},
                  {0.525f, {0, 0.98f, 0}},
                  {0.7f, {0, 0.93f, 0}}})
        .Rotate(spine, {{0, {12, 0, 0}}, {0.7f, {12, 0, 0}}})
        .Rotate(legL, {{0, {-40, 0, 0}}, {0.35f, {35, 0, 0}}, {0.7f, {-40, 0, 0}}})
        .Rotate(legR, {{0, {35, 0, 0}}, {0.35f, {-40, 0, 0}}, {0.7f, {35, 0, 0}}})
        .Rotate(shinL, {{0, {20, 0, 0}}, {0.35f, {60, 0, 0}}, {0.7f, {20, 0, 0}}})
        .Rotate(shinR, {{0, {60, 0, 0}}, {0.35f, {20, 0, 0}}, {0.7f, {60, 0, 0}}})
        .Event(0.0f, "Step")
        .Event(0.35f, "Step");
    // The legs are the same either way. When aiming, the right arm is steady at -80 and its
    // forearm at -10, together -90, which is level with the chest.
    if (aiming) {
      c.Rotate(armR, {{0, {-80, 0, 0}}, {0.7f, {-80, 0, 0}}})
          .Rotate(armL, {{0, {-75, 25, 0}}, {0.7f, {-75, 25, 0}}})
          .Rotate(foreR, {{0, {-10, 0, 0}}, {0.7f, {-10, 0, 0}}})
          .Rotate(foreL, {{0, {-30, 0, 0}}, {0.7f, {-30, 0, 0}}});
    } else {
      // Each arm swings against the leg on its own side: the left arm is back at 35 while the left
      // leg is forward at -40.
      c.Rotate(armL, {{0, {35, 0, -5}}, {0.35f, {-40, 0, -5}}, {0.7f, {35, 0, -5}}})
          .Rotate(armR, {{0, {-40, 0, 5}}, {0.35f, {35, 0, 5}}, {0.7f, {-40, 0, 5}}})
          .Rotate(foreL, {{0, {-60, 0, 0}}, {0.7f, {-60, 0, 0}}})
          .Rotate(foreR, {{0, {-60, 0, 0}}, {0.7f, {-60, 0, 0}}});
    }
    return c;
  };
  const std::string runClip = Clip(out, "soldier_run", run(false));
  const std::string runShoot = Clip(out, "soldier_run_shoot", run(true));
  // The recoil peaks at 0.08 s, with the arms 6 degrees higher and the spine 3 degrees further
  // back, and has settled by 0.3 s. Outside the kick the right arm's -82 and -8 again add up to
  // -90.
  const std::string shoot =
      Clip(out, "soldier_shoot",
           ClipBuilder(0.3f, true)
               .Rotate(armR, {{0, {-82, 0, 0}}, {0.08f, {-88, 0, 0}}, {0.3f, {-82, 0, 0}}})
               .Rotate(armL, {{0, {-78, 28, 0}}, {0.08f, {-84, 28, 0}}, {0.3f, {-78, 28, 0}}})
               .Rotate(foreR, {{0, {-8, 0, 0}}, {0.3f, {-8, 0, 0}}})
               .Rotate(foreL, {{0, {-30, 0, 0}}, {0.3f, {-30, 0, 0}}})
               .Rotate(spine, {{0, {4, 0, 0}}, {0.08f, {1, 0, 0}}, {0.3f, {4, 0, 0}}}));
  // The hips drop to 0.5 m. The thighs go forward by 85 degrees and the knees fold back by 80, so
  // the shins hang almost upright.
  auto seated = [&](bool driving) {
    ClipBuilder c(1, true);
    c.Move(hips, {{0, {0, 0.5f, 0}}, {1, {0, 0.5f, 0}}})
        .Rotate(legL, {{0, {-85, 0, -4}}, {1, {-85, 0, -4}}})
        .Rotate(legR, {{0, {-85, 0, 4}}, {1, {-85, 0, 4}}})
        .Rotate(shinL, {{0, {80, 0, 0}}, {1, {80, 0, 0}}})
        .Rotate(shinR, {{0, {80, 0, 0}}, {1, {80, 0, 0}}});
    // A driver reaches forward with level forearms, -55 - 35 = -90; a passenger keeps the upper
    // arms near the body and bends the elbows by 70.
    const Vector3 arm = driving ? Vector3{-55, 0, 0} : Vector3{-10, 0, 0};
    const Vector3 fore = driving ? Vector3{-35, 0, 0} : Vector3{-70, 0, 0};
    c.Rotate(armL, {{0, arm}, {1, arm}})
        .Rotate(armR, {{0, arm}, {1, arm}})
        .Rotate(foreL, {{0, fore}, {1, fore}})
        .Rotate(foreR, {{0, fore}, {1, fore}});
    return c;
  };
  const std::string ride = Clip(out, "soldier_ride", seated(false));
  const std::string drive = Clip(out, "soldier_drive", seated(true));
  // Plays once. The arms start and end in the idle clip's first pose, so the return to Idle does
  // not jerk them.
  const std::string hit =
      Clip(out, "soldier_hit",
           ClipBuilder(0.4f, false)
               .Rotate(spine, {{0, z}, {0.1f, {-18, 8, 0}}, {0.4f, z}})
               .Rotate(head, {{0, z}, {0.1f, {-20, 0, 0}}, {0.4f, z}})
               .Rotate(armL, {{0, {-8, 0, -6}}, {0.1f, {-30, 0, -30}}, {0.4f, {-8, 0, -6}}})
               .Rotate(armR, {{0, {-8, 0, 6}}, {0.1f, {-30, 0, 30}}, {0.4f, {-8, 0, 6}}}));

  ControllerBuilder c;
  // Driving takes precedence, as Ride also requires it to be false, and Hit is barred in both
  // seats. Running is a number compared with 0.5. No transition leads straight from Idle to Run
  // Shoot, so a soldier who starts both at once passes through Run or Shoot first.
  c.Parameter("Running", "float")
      .Parameter("Shooting", "bool")
      .Parameter("Riding", "bool")
      .Parameter("Driving", "bool")
      .Parameter("Hit", "trigger")
      .Layer("Base Layer", 1)
      .State("Idle", idle, true)
      .State("Run", runClip, true)
      .State("Shoot", shoot, true)
      .State("Run Shoot", runShoot, true)
      .State("Ride", ride, true)
      .State("Drive", drive, true)
      .State("Hit", hit, false)
      .When("Any State", "Drive", {{"Driving", "true"}}, 0.2f)
      .When("Any State", "Ride", {{"Riding", "true"}, {"Driving", "false"}}, 0.2f)
      .When("Drive", "Idle", {{"Driving", "false"}}, 0.2f)
      .When("Ride", "Idle", {{"Riding", "false"}}, 0.2f)
      .When("Any State", "Hit", {{"Hit", "trigger"}, {"Riding", "false"}, {"Driving", "false"}},
            0.05f)
      .After("Hit", "Idle", 0.1f)
      .When("Idle", "Run", {{"Running", "greater", 0.5f}}, 0.15f)
      .When("Idle", "Shoot", {{"Shooting", "true"}}, 0.1f)
      .When("Run", "Idle", {{"Running", "less", 0.5f}}, 0.15f)
      .When("Run", "Run Shoot", {{"Shooting", "true"}}, 0.1f)
      .When("Shoot", "Idle", {{"Shooting", "false"}}, 0.15f)
      .When("Shoot", "Run Shoot", {{"Running", "greater", 0.5f}}, 0.15f)
      .When("Run Shoot", "Run", {{"Shooting", "false"}}, 0.15f)
      .When("Run Shoot", "Shoot", {{"Running", "less", 0.5f}}, 0.15f);
  // SoldierPrefab gives this same path to Animate.
  out.Json("animation/controllers/soldier.controller.json", c.ToJson());
}

}  // namespace

void BuildSoldiers(ContentWriter& out) {
  SoldierAnimation(out);
  const Uniform uniforms[] = {
      {"blue", "BlueCharacter", kBlueCloth, kBlueDark, kVest},
      {"red", "RedCharacter", kRedCloth, kRedDark, kVest},
      {"player", "Player", kPlayerCloth, kBlueDark, kPlayerVest},
  };
  for (const auto& u : uniforms) {
    SoldierMeshes(out, u);
    SoldierPrefab(out, u);
  }
  SoldierPrefab(out, uniforms[2], true);
}

}  // namespace engine
