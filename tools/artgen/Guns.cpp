// The seven first-person guns and the hand grenade: models with their moving parts as child
// objects (magazine, bolt, slide, pump, shell, rocket), muzzle and grenade points, the gun
// camera, sound sources, and one animator controller per kind with the state and parameter
// names the weapon controllers play and set.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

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

// Chooses which reload states GunAnimation writes. Magazine gives "Reload Out Of Ammo" and "Reload
// Ammo Left", ShellByShell gives the chain "Reload Open", "Inser Shell", "Reload Close", and
// Single gives one "Reload".
enum class Reload { Magazine, ShellByShell, Single };

// Default for Gun::hip. The hip clips add their offsets to the gun's own hip, so a gun that
// overrides it, as the pistol does, keeps the same motions around its new place.
constexpr Vector3 kHip{0.17f, -0.19f, 0.46f};

// A movable part of a gun: its own mesh, hung at `rest` under the model.
struct GunPart {
  // Serves as the child object's name, as the suffix of its mesh file and as the end of its
  // animation path "Model/<name>". GunAnimation and GunPrefab also compare against it, so a rename
  // here has to be made there too.
  std::string name;
  Vector3 rest;
  MeshBuilder mesh;
  // False makes the whole object inactive, as for the shells and the launcher's grenade, until a
  // clip's Show key switches it on. The silencers and the rifle's scope stay true and use drawOff
  // instead.
  bool shown = true;     // hidden parts (a silencer, a shell being loaded) start switched off
  bool drawOff = false;  // drawn only when the game enables the renderer
};

// One row of the table built by Guns(). GunAnimation, GunPrefab and GunModelPrefab all read the
// same row, which keeps the clip paths, the child objects and the mesh file names in step.
struct Gun {
  std::string prefab;  // "AssaultRifle"
  std::string file;    // "rifle"
  MeshBuilder body;
  std::vector<GunPart> parts;
  // Each name becomes a bool parameter, a holding state and an aimed fire state. The state names
  // replace the first three characters, so an entry has to begin with "Aim": "Aim Scope 2" gives
  // "Aiming Scope 2" and "Aim Fire Scope 2".
  std::vector<std::string> aims;  // aim bool names, "Aim" first
  // AimPose lowers the model by this much, and GunPrefab takes 0.35 of it as the muzzle's height,
  // so a change moves both the aimed view and the muzzle point.
  float sightHeight = 0.08f;      // of the sight line above the model origin
  float muzzle = 0.5f;            // z of the muzzle
  int pellets = 0;
  Reload reload = Reload::Magazine;
  // Seconds. The bolt and pump motions inside the fire clip use fixed times, so it has to outlast
  // them: the last bolt key is at 0.8 and the pump is home at 0.58.
  float fireLength = 0.12f;
  float kick = 0.03f;  // metres the model jumps back per shot
  std::string shot;    // sound name
  // Adds the slide's motions, the "Out Of Ammo Slider" parameter and a second animator layer. That
  // layer reads parts[0] as the slide, so a gun with this set has to list its slide first.
  bool slider = false;
  bool scoped = false;
  Vector3 hip = kHip;  // where the model rests in front of the eye
};

// Both boxes and the turn are placed relative to `grip`, so moving a gun's grip point carries the
// glove and the sleeve along together.
MeshBuilder RightArm(const Vector3& grip) {
  MeshBuilder m;
  m.Box(grip + Vector3{0, -0.01f, 0}, {0.045f, 0.08f, 0.07f}, kGlove);
  m.Turn(grip, {-25, -12, 0})
      .Box(grip + Vector3{0.01f, -0.04f, -0.2f}, {0.08f, 0.08f, 0.34f}, kSleeve);
  return m;
}

MeshBuilder LeftArm(const Vector3& hand) {
  MeshBuilder m;
  m.Box(hand + Vector3{0, -0.03f, 0}, {0.06f, 0.05f, 0.09f}, kGlove);
  m.Turn(hand, {-20, 30, 0})
      .Box(hand + Vector3{-0.01f, -0.06f, -0.22f}, {0.08f, 0.08f, 0.36f}, kSleeve);
  return m;
}

// Sets only what every gun must state. The remaining fields keep the defaults from Gun until the
// caller overrides them, so a gun that names no reload kind reloads by magazine.
Gun MakeGun(std::string prefab, std::string file, std::vector<std::string> aims, float sightHeight,
            float muzzle) {
  Gun g;
  g.prefab = std::move(prefab);
  g.file = std::move(file);
  g.aims = std::move(aims);
  g.sightHeight = sightHeight;
  g.muzzle = muzzle;
  return g;
}

// Builds the table in model space, with z running forward along the barrel and y up. The std::move
// around each builder chain lets the part take over the temporary builder, which lives until the
// end of that full expression.
std::vector<Gun> Guns() {
  std::vector<Gun> guns;
  {
    // The sight height matches the front post of the iron sights: its box is centred at 0.07 and
    // 0.03 tall, so its tip is at 0.07 + 0.015 = 0.085. Change the post and this number together.
    Gun g =
        MakeGun("AssaultRifle", "rifle",
                {"Aim", "Aim Scope 1", "Aim Scope 2", "Aim Scope 3", "Aim Scope 4"}, 0.085f, 0.56f);
    g.body.Box({0, 0.02f, 0.05f}, {0.055f, 0.085f, 0.36f}, kGunMetal)
        .Box({0, 0.022f, 0.31f}, {0.06f, 0.065f, 0.2f}, kGunDark)
        .Cylinder({0, 0.03f, 0.48f}, 0.012f, 0.18f, 6, 2, kGunDark)
        .Cylinder({0, 0.03f, 0.55f}, 0.018f, 0.04f, 6, 2, kGunMetal)
        .Tapered({0, -0.005f, -0.24f}, {0.045f, 0.11f, 0.24f}, 0.04f, 0.2f, kGunDark)
        .Turn({0, -0.03f, -0.03f}, {15, 0, 0})
        .Box({0, -0.08f, -0.04f}, {0.034f, 0.1f, 0.045f}, kGunDark)
        .Straight()
        .Box({0, 0.07f, 0.05f}, {0.022f, 0.014f, 0.3f}, kGunDark);
    g.parts.push_back({"Magazine",
                       {0, -0.03f, 0.09f},
                       std::move(MeshBuilder()
                                     .Turn({0, 0, 0}, {-12, 0, 0})
                                     .Box({0, -0.07f, 0}, {0.032f, 0.15f, 0.07f}, kGunDark))});
    g.parts.push_back(
        {"BulletInMag",
         {0, -0.03f, 0.09f},
         std::move(MeshBuilder().Box({0, 0.008f, 0}, {0.012f, 0.012f, 0.05f}, kBrass))});
    // Moved only by the reload from empty, which has extra time at its end for it.
    g.parts.push_back({"ChargingHandle",
                       {0, 0.055f, -0.08f},
                       std::move(MeshBuilder().Box({0, 0, 0}, {0.05f, 0.012f, 0.02f}, kGunLight))});
    // A notch at the back and a post at the front whose tip sits on the sight line: aimed,
    // the tip marks the screen's centre inside the notch and nothing covers what it points at.
    g.parts.push_back(
        {"IronSights",
         {0, 0, 0},
         std::move(MeshBuilder()
                       .Box({0, 0.072f, -0.06f}, {0.036f, 0.012f, 0.015f}, kGunDark)
                       .Box({-0.0145f, 0.086f, -0.06f}, {0.007f, 0.024f, 0.015f}, kGunDark)
                       .Box({0.0145f, 0.086f, -0.06f}, {0.007f, 0.024f, 0.015f}, kGunDark)
                       .Box({0, 0.07f, 0.4f}, {0.006f, 0.03f, 0.006f}, kGunDark))});
    // The two trues mean an active object whose renderer starts off. The tube reaches from 0.62 -
    // 0.07 = 0.55 to 0.69 and so overlaps the barrel, which ends at 0.57, leaving no gap between
    // them.
    g.parts.push_back({"Silencer",
                       {0, 0.03f, 0.62f},
                       std::move(MeshBuilder().Cylinder({0, 0, 0}, 0.02f, 0.14f, 8, 2, kGunDark)),
                       true,
                       true});
    g.parts.push_back({"Scope",
                       {0, 0, 0},
                       std::move(MeshBuilder()
                                     .Cylinder({0, 0.1f, 0.03f}, 0.02f, 0.18f, 8, 2, kGunDark)
                                     .Box({0, 0.08f, 0.03f}, {0.02f, 0.02f, 0.06f}, kGunDark)),
                       true,
                       true});
    g.fireLength = 0.09f;
    g.shot = "shot_rifle";
    guns.push_back(std::move(g));
  }
  {
    // Its prefab name is tested in GunAnimation to add the bolt's motion to the fire clips. As a
    // scoped gun it also gets the ScopeView child and the clips that swap the model for it.
    Gun g = MakeGun("BoltActionSniper", "boltsniper", {"Aim"}, 0.1f, 0.8f);
    g.reload = Reload::ShellByShell;
    g.scoped = true;
    g.body.Tapered({0, -0.02f, 0.1f}, {0.055f, 0.07f, 0.7f}, 0.05f, 0.66f, kWood)
        .Tapered({0, -0.03f, -0.33f}, {0.05f, 0.12f, 0.2f}, 0.045f, 0.2f, kWoodDark)
        .Box({0, 0.03f, 0.0f}, {0.045f, 0.045f, 0.24f}, kGunMetal)
        .Cylinder({0, 0.03f, 0.5f}, 0.012f, 0.6f, 6, 2, kGunMetal)
        .Cylinder({0, 0.1f, 0.02f}, 0.024f, 0.3f, 8, 2, kGunDark)
        .Cylinder({0, 0.1f, 0.18f}, 0.03f, 0.05f, 8, 2, kGunDark)
        .Box({0, 0.065f, -0.04f}, {0.02f, 0.03f, 0.02f}, kGunDark)
        .Box({0, 0.065f, 0.08f}, {0.02f, 0.03f, 0.02f}, kGunDark);
    g.parts.push_back(
        {"Bolt",
         {0.03f, 0.04f, -0.07f},
         std::move(MeshBuilder()
                       .Cylinder({0.02f, 0, 0}, 0.007f, 0.05f, 5, 0, kGunLight)
                       .Ball({0.05f, 0, 0}, {0.012f, 0.012f, 0.012f}, 3, 5, kGunLight))});
    // Inactive at rest. The "Inser Shell" clip switches it on, brings it to this position and
    // switches it off again.
    g.parts.push_back({"Shell",
                       {0, 0.05f, -0.02f},
                       std::move(MeshBuilder().Cylinder({0, 0, 0}, 0.006f, 0.06f, 5, 2, kBrass)),
                       false});
    g.parts.push_back({"ScopeLens",
                       {0, 0.1f, -0.128f},
                       std::move(MeshBuilder().Panel({0, 0, 0}, 0.036f, 0.036f, kWhite))});
    g.parts.push_back({"Silencer",
                       {0, 0.03f, 0.86f},
                       std::move(MeshBuilder().Cylinder({0, 0, 0}, 0.02f, 0.16f, 8, 2, kGunDark)),
                       true,
                       true});
    // Long enough for the whole bolt cycle, whose closing turn ends at 0.8 s.
    g.fireLength = 0.9f;
    g.kick = 0.07f;
    g.shot = "shot_boltsniper";
    guns.push_back(std::move(g));
  }
  {
    Gun g = MakeGun("SniperRifle", "sniper", {"Aim"}, 0.1f, 0.78f);
    g.scoped = true;
    g.body.Box({0, 0.015f, 0.05f}, {0.055f, 0.08f, 0.42f}, kOlive)
        .Cylinder({0, 0.03f, 0.52f}, 0.014f, 0.5f, 6, 2, kGunDark)
        .Box({0, 0.03f, 0.76f}, {0.04f, 0.03f, 0.06f}, kGunDark)
        .Tapered({0, -0.01f, -0.3f}, {0.045f, 0.12f, 0.3f}, 0.045f, 0.26f, kOlive)
        .Box({0, -0.08f, -0.04f}, {0.034f, 0.1f, 0.045f}, kGunDark)
        .Cylinder({0, 0.1f, 0.04f}, 0.026f, 0.32f, 8, 2, kGunDark)
        .Box({0, 0.07f, 0.04f}, {0.02f, 0.03f, 0.1f}, kGunDark);
    g.parts.push_back(
        {"Magazine",
         {0, -0.03f, 0.1f},
         std::move(MeshBuilder().Box({0, -0.05f, 0}, {0.035f, 0.1f, 0.08f}, kGunDark))});
    // The scope tube ends at z = 0.04 - 0.16 = -0.12, so the lens at -0.122 sits 2 mm behind it,
    // on the eye's side, and is not covered by the tube's end. The name selects the lens material
    // in GunPrefab.
    g.parts.push_back({"ScopeLens",
                       {0, 0.1f, -0.122f},
                       std::move(MeshBuilder().Panel({0, 0, 0}, 0.04f, 0.04f, kWhite))});
    g.parts.push_back({"Silencer",
                       {0, 0.03f, 0.84f},
                       std::move(MeshBuilder().Cylinder({0, 0, 0}, 0.022f, 0.16f, 8, 2, kGunDark)),
                       true,
                       true});
    g.fireLength = 0.35f;
    g.kick = 0.06f;
    g.shot = "shot_sniper";
    guns.push_back(std::move(g));
  }
  {
    Gun g =
        MakeGun("PumpShotgun", "shotgun",
                {"Aim", "Aim Scope 1", "Aim Scope 2", "Aim Scope 3", "Aim Scope 4"}, 0.06f, 0.6f);
    g.reload = Reload::ShellByShell;
    // GunPrefab hangs this many empty points, Pellet0 to Pellet7, under the muzzle.
    g.pellets = 8;
    g.body.Box({0, 0.02f, 0.02f}, {0.055f, 0.07f, 0.22f}, kGunMetal)
        .Cylinder({0, 0.035f, 0.36f}, 0.016f, 0.5f, 7, 2, kGunDark)
        .Cylinder({0, 0.0f, 0.3f}, 0.013f, 0.38f, 6, 2, kGunMetal)
        .Tapered({0, -0.02f, -0.24f}, {0.045f, 0.11f, 0.28f}, 0.045f, 0.24f, kWood)
        .Box({0, 0.058f, 0.6f}, {0.008f, 0.01f, 0.008f}, kBrass)
        .Box({0, 0.06f, -0.06f}, {0.025f, 0.012f, 0.02f}, kGunDark);
    g.parts.push_back({"Pump",
                       {0, 0.0f, 0.32f},
                       std::move(MeshBuilder().Box({0, 0, 0}, {0.045f, 0.045f, 0.15f}, kWood))});
    g.parts.push_back({"Shell",
                       {0, -0.04f, 0.08f},
                       std::move(MeshBuilder()
                                     .Cylinder({0, 0, 0}, 0.011f, 0.05f, 6, 2, kShellRed)
                                     .Cylinder({0, 0, -0.03f}, 0.012f, 0.012f, 6, 2, kBrass)),
                       false});
    g.parts.push_back(
        {"IronSights",
         {0, 0, 0},
         std::move(MeshBuilder().Box({0, 0.062f, 0.58f}, {0.006f, 0.014f, 0.006f}, kGunDark))});
    g.fireLength = 0.7f;
    g.kick = 0.08f;
    g.shot = "shot_shotgun";
    guns.push_back(std::move(g));
  }
  {
    // The name "Pistol" is tested elsewhere for a longer aiming distance and for hand positions
    // close to the short grip. Its list of aims has no "Aim Scope 1", so no states are written for
    // that one.
    Gun g = MakeGun("Pistol", "pistol", {"Aim", "Aim Scope 2", "Aim Scope 3"}, 0.055f, 0.15f);
    g.slider = true;
    g.hip = {0.15f, -0.13f, 0.36f};
    g.body.Box({0, 0.0f, 0.05f}, {0.028f, 0.025f, 0.16f}, kGunDark)
        .Turn({0, -0.01f, -0.01f}, {14, 0, 0})
        .Tapered({0, -0.06f, -0.015f}, {0.03f, 0.11f, 0.05f}, 0.032f, 0.045f, kGunDark)
        .Straight()
        .Box({0, -0.02f, 0.045f}, {0.006f, 0.02f, 0.05f}, kGunDark);
    // Has to stay the first part, because the Slider layer takes its rest position from parts[0].
    // Both sights are on this mesh and move with it; their tops are at 0.028 + 0.022 + 0.005 =
    // 0.055, the gun's sight height.
    g.parts.push_back({"Slide",
                       {0, 0.028f, 0.06f},
                       std::move(MeshBuilder()
                                     .Box({0, 0, 0}, {0.03f, 0.035f, 0.18f}, kGunMetal)
                                     .Box({0, 0.022f, -0.08f}, {0.02f, 0.01f, 0.01f}, kGunDark)
                                     .Box({0, 0.022f, 0.08f}, {0.005f, 0.01f, 0.006f}, kGunDark))});
    g.parts.push_back(
        {"Magazine",
         {0, -0.06f, -0.02f},
         std::move(MeshBuilder().Box({0, -0.03f, 0}, {0.024f, 0.06f, 0.04f}, kGunMetal))});
    g.parts.push_back({"Silencer",
                       {0, 0.025f, 0.22f},
                       std::move(MeshBuilder().Cylinder({0, 0, 0}, 0.015f, 0.12f, 8, 2, kGunDark)),
                       true,
                       true});
    g.fireLength = 0.15f;
    g.kick = 0.04f;
    g.shot = "shot_pistol";
    guns.push_back(std::move(g));
  }
  {
    Gun g =
        MakeGun("GrenadeLauncher", "grenadelauncher",
                {"Aim", "Aim Scope 1", "Aim Scope 2", "Aim Scope 3", "Aim Scope 4"}, 0.08f, 0.44f);
    g.reload = Reload::Single;
    g.body.Box({0, 0.0f, -0.02f}, {0.06f, 0.07f, 0.12f}, kGunMetal)
        .Tapered({0, -0.03f, -0.24f}, {0.05f, 0.12f, 0.26f}, 0.05f, 0.22f, kWood)
        .Box({0, -0.07f, 0.0f}, {0.035f, 0.09f, 0.045f}, kWoodDark);
    // The part's origin is the rear end of the tube, which then runs 0.4 forward to z = 0.44, the
    // gun's muzzle. Turning the part therefore swings the barrel about its breech, and the sights,
    // being in the same mesh, swing with it.
    g.parts.push_back({"Barrel",
                       {0, 0.02f, 0.04f},
                       std::move(MeshBuilder()
                                     .Cylinder({0, 0, 0.2f}, 0.032f, 0.4f, 8, 2, kOlive)
                                     .Box({0, 0.055f, 0.05f}, {0.03f, 0.04f, 0.01f}, kGunDark)
                                     .Box({0, 0.05f, 0.36f}, {0.006f, 0.03f, 0.006f}, kGunDark))});
    g.parts.push_back({"Grenade",
                       {0, 0.02f, 0.02f},
                       std::move(MeshBuilder()
                                     .Cylinder({0, 0, 0}, 0.02f, 0.05f, 8, 2, kBrass)
                                     .Cone({0, 0, 0.025f}, 0.02f, 0.02f, 8, kOlive)),
                       false});
    g.fireLength = 0.5f;
    g.kick = 0.07f;
    g.shot = "shot_grenadelauncher";
    guns.push_back(std::move(g));
  }
  {
    Gun g = MakeGun("RocketLauncher", "rocketlauncher", {"Aim"}, 0.12f, 0.7f);
    g.reload = Reload::Single;
    g.body.Cylinder({0, 0.06f, 0.1f}, 0.042f, 1.0f, 8, 2, kOlive)
        .Cylinder({0, 0.06f, -0.42f}, 0.05f, 0.08f, 8, 2, kArmyDark)
        .Box({0, -0.03f, -0.02f}, {0.035f, 0.1f, 0.045f}, kGunDark)
        .Box({0, -0.02f, 0.18f}, {0.035f, 0.09f, 0.045f}, kGunDark)
        .Box({-0.055f, 0.1f, 0.0f}, {0.03f, 0.05f, 0.1f}, kGunDark);
    // Visible at rest, unlike the other loaded rounds. The launcher tube ends at z = 0.6, and the
    // rocket's head, wider than the tube at 0.05 against 0.042, stays in front of it.
    g.parts.push_back({"Rocket",
                       {0, 0.06f, 0.62f},
                       std::move(MeshBuilder()
                                     .Cylinder({0, 0, 0}, 0.03f, 0.08f, 8, 2, kArmyGreen)
                                     .Cone({0, 0, 0.04f}, 0.05f, 0.0f, 8, kArmyGreen)
                                     .Turn({0, 0, 0}, {90, 0, 0})
                                     .Cone({0, 0, 0.04f}, 0.05f, 0.14f, 8, kArmyGreen))});
    g.fireLength = 0.6f;
    g.kick = 0.08f;
    g.shot = "shot_rocketlauncher";
    guns.push_back(std::move(g));
  }
  return guns;
}

// Centres the model and lowers it by the sight height, which puts the sight line at the height of
// the gun camera's origin. The rifle gets {0, -0.085, 0.2}; the pistol is held farther out, at
// 0.3.
Vector3 AimPose(const Gun& g) {
  return {0, -g.sightHeight, g.prefab == "Pistol" ? 0.3f : 0.2f};
}

// Last step of every gun clip. It asks for the rest position of the model and of all parts, so
// that a clip also covers parts its own motion does not mention, such as a magazine that an
// interrupted reload left out of place. The returned path is what the controller's state refers
// to.
std::string ClipFile(ContentWriter& out, const Gun& g, const std::string& state, ClipBuilder clip) {
  clip.HoldPosition("Model", g.hip).HoldRotation("Model");
  for (const auto& p : g.parts)
    clip.HoldPosition("Model/" + p.name, p.rest);
  if (g.scoped) {
    // Looking through the scope shows the view through it and none of the gun, whose tube
    // would stand in front of the eye.
    const bool throughScope = state.starts_with("Aiming") || state.starts_with("Aim Fire");
    // Both switches go into every clip of a scoped gun, not just the aiming ones, so whichever
    // state follows aiming brings the model back and hides the scope. The choice rests on the
    // state's name beginning with "Aiming" or "Aim Fire".
    clip.Show("Model", {{0, !throughScope}}).Show("ScopeView", {{0, throughScope}});
  }
  // Turns the state name into a file name: "Aim Fire Scope 1" of the rifle becomes
  // rifle_aim_fire_scope_1.clip.json. The cast to unsigned char is needed because std::tolower is
  // undefined for negative values other than EOF.
  std::string name;
  for (char c : state)
    name += c == ' ' ? '_' : char(std::tolower(static_cast<unsigned char>(c)));
  return out.Json("animation/clips/" + g.file + "_" + name + ".clip.json", clip.ToJson());
}

// Moves a part away from its rest place and back: out at `t0`..`t1`, home by `t2`.
ClipBuilder& Slide(ClipBuilder& c, const Gun& g, const std::string& part, const Vector3& by,
                   float t0, float t1, float t2, float length) {
  // A name that matches no part adds nothing, and callers rely on this: the magazine reload asks
  // for a "ChargingHandle" on all guns of that kind, though only the rifle has one. Times have to
  // run 0 <= t0 <= t1 <= t2 <= length. Positions are relative to the model, so the motion adds to
  // the model's own.
  for (const auto& p : g.parts)
    if (p.name == part)
      c.Move("Model/" + part,
             {{0, p.rest}, {t0, p.rest}, {t1, p.rest + by}, {t2, p.rest}, {length, p.rest}});
  return c;
}

// Dips the gun, holds it tilted and brings it back, starting and ending at the hip pose so that it
// joins Idle. The return begins 0.3 s before the end, so `length` has to exceed 0.55 to keep the
// keys in order; the shortest in use, 0.7, gives keys at 0, 0.25, 0.4 and 0.7.
ClipBuilder Lowered(const Gun& g, float length, const Vector3& tilt, float dip) {
  ClipBuilder c(length, false);
  const Vector3 down = g.hip + Vector3{-0.03f, -dip, -0.04f};
  c.Move("Model", {{0, g.hip}, {0.25f, down}, {length - 0.3f, down}, {length, g.hip}})
      .Rotate("Model", {{0, {0, 0, 0}}, {0.25f, tilt}, {length - 0.3f, tilt}, {length, {0, 0, 0}}});
  return c;
}

// Writes a gun's clips and then the controller that refers to them. States and transitions go to
// the layer added last, so everything for the base layer has to come before the Slider layer is
// opened. The fire, reload and grenade throw states get ways out but no way in from Idle: the game
// enters them by playing them by name.
void GunAnimation(ContentWriter& out, const Gun& g) {
  // Runs while the arguments of State are evaluated, so the clip is written first and State
  // receives its path.
  auto clip = [&](const std::string& state, ClipBuilder c) {
    return ClipFile(out, g, state, std::move(c));
  };
  ControllerBuilder c;
  for (const auto& aim : g.aims)
    c.Parameter(aim, "bool");
  c.Parameter("Walk", "bool")
      .Parameter("Run", "bool")
      .Parameter("Holster", "bool")
      .Parameter("Inspect", "trigger");
  if (g.slider) c.Parameter("Out Of Ammo Slider", "bool");

  c.Layer("Base Layer", 1);
  // A slow 4 mm dip. First and last key are equal, here as in the walk and run clips, so the loop
  // has no jump.
  c.State(
      "Idle",
      clip("Idle", std::move(ClipBuilder(3, true).Move(
                       "Model", {{0, g.hip}, {1.5f, g.hip + Vector3{0, -0.004f, 0}}, {3, g.hip}}))),
      true);
  // One loop is two steps: the gun dips 1 cm to the right at 0.2 s, passes the hip pose at 0.4 s
  // and dips to the left at 0.6 s.
  c.State("Walk",
          clip("Walk", std::move(ClipBuilder(0.8f, true)
                                     .Move("Model", {{0, g.hip},
                                                     {0.2f, g.hip + Vector3{0.008f, -0.01f, 0}},
                                                     {0.4f, g.hip},
                                                     {0.6f, g.hip + Vector3{-0.008f, -0.01f, 0}},
                                                     {0.8f, g.hip}}))),
          true);
  const Vector3 run = g.hip + Vector3{-0.04f, -0.05f, -0.06f};
  c.State("Run",
          clip("Run", std::move(ClipBuilder(0.5f, true)
                                    .Move("Model", {{0, run},
                                                    {0.125f, run + Vector3{0.015f, -0.02f, 0}},
                                                    {0.25f, run},
                                                    {0.375f, run + Vector3{-0.015f, -0.02f, 0}},
                                                    {0.5f, run}})
                                    .Rotate("Model", {{0, {12, -38, 18}}, {0.5f, {12, -38, 18}}}))),
          true);
  // Builds a shot around any pose, so that hip and aimed fire share the same kick and moving
  // parts, and each ends where it began.
  auto fire = [&](const Vector3& pose) {
    ClipBuilder f(g.fireLength, false);
    // Time of the kick's peak: 0.05 s, or 40% of the clip when that is shorter. The rifle's 0.09 s
    // clip peaks at 0.036 s, leaving it time to settle; the longer clips of the other guns all use
    // 0.05 s.
    const float k = std::min(0.05f, g.fireLength * 0.4f);
    f.Move("Model", {{0, pose}, {k, pose + Vector3{0, 0.004f, -g.kick}}, {g.fireLength, pose}})
        .Rotate("Model", {{0, {0, 0, 0}}, {k, {-4, 0, 0}}, {g.fireLength, {0, 0, 0}}});
    // With k = 0.05 the pistol's slide is fully back at 0.03 s and home at 0.07 s, well within the
    // 0.15 s clip.
    if (g.slider) Slide(f, g, "Slide", {0, 0, -0.04f}, 0, k * 0.6f, k * 1.4f, g.fireLength);
    if (g.prefab == "BoltActionSniper") {
      Slide(f, g, "Bolt", {0, 0, -0.07f}, 0.25f, 0.45f, 0.7f, g.fireLength);
      // The handle is turned up by 0.2 s, before the bolt starts back at 0.25 s, and turns down
      // only from 0.72 s, after the bolt is home at 0.7 s. Shifting one set of times without the
      // other would make the bolt slide while locked.
      f.Rotate("Model/Bolt", {{0, {0, 0, 0}},
                              {0.2f, {0, 0, 60}},
                              {0.72f, {0, 0, 60}},
                              {0.8f, {0, 0, 0}},
                              {g.fireLength, {0, 0, 0}}});
    }
    if (g.prefab == "PumpShotgun")
      Slide(f, g, "Pump", {0, 0, -0.09f}, 0.25f, 0.4f, 0.58f, g.fireLength);
    return f;
  };
  c.State("Fire", clip("Fire", fire(g.hip)), false);
  // Runs parallel to g.aims: the transition loop below pairs fires[i] with g.aims[i], so exactly
  // one name has to be added per aim, in the same order.
  std::vector<std::string> fires;
  for (const auto& aim : g.aims) {
    // "Aim" aims over the iron sights; each scope aims a little higher, over its optic.
    const float lift = aim == "Aim" ? 0 : 0.03f;
    // The lift is subtracted because the model goes down for the eye to look higher: the rifle's y
    // is -0.085 over the iron sights and -0.115 for a scope.
    const Vector3 pose = AimPose(g) + Vector3{0, -lift, 0};
    // For plain "Aim", substr(3) is an empty string, so only the "Aiming" name needs a case of its
    // own. The transition loop below derives the same name again and has to follow any change
    // here.
    const std::string holding = aim == "Aim" ? "Aiming" : "Aiming" + aim.substr(3);
    const std::string shot = "Aim Fire" + aim.substr(3);
    c.State(holding,
            clip(holding, std::move(ClipBuilder(1, true).Move("Model", {{0, pose}, {1, pose}}))),
            true);
    c.State(shot, clip(shot, fire(pose)), false);
    fires.push_back(shot);
  }
  // Names of the states that end a reload and lead back to Idle. The shell-by-shell kind adds just
  // its last state, since the earlier ones lead on to the next.
  std::vector<std::string> reloads;
  if (g.reload == Reload::Magazine) {
    for (const bool empty : {true, false}) {
      // The empty reload is 0.4 s longer to fit the charging handle, which moves from 1.65 to 1.9
      // s while the gun is still lowered; Lowered starts back up at 2.4 - 0.3 = 2.1 s. The
      // magazine is home by 1.25 s in both.
      const float length = empty ? 2.4f : 2.0f;
      ClipBuilder r = Lowered(g, length, {-10, 15, 30}, 0.05f);
      Slide(r, g, "Magazine", {0, -0.25f, 0.02f}, 0.35f, 0.7f, 1.25f, length);
      if (empty) Slide(r, g, "ChargingHandle", {0, 0, -0.06f}, 1.65f, 1.8f, 1.9f, length);
      if (empty && g.slider) Slide(r, g, "Slide", {0, 0, -0.04f}, 0, 0.05f, 1.85f, length);
      const std::string name = empty ? "Reload Out Of Ammo" : "Reload Ammo Left";
      // The event fires at 0.4 s, just after the magazine starts to drop at 0.35 s. Keep the two
      // times together.
      c.State(name, clip(name, std::move(r.Event(0.4f, "MagazineOut"))), false);
      reloads.push_back(name);
    }
  } else if (g.reload == Reload::ShellByShell) {
    const std::string moving = g.prefab == "PumpShotgun" ? "Pump" : "Bolt";
    ClipBuilder open = Lowered(g, 0.7f, {-5, 10, 25}, 0.03f);
    c.State("Reload Open", clip("Reload Open", std::move(open)), false);
    ClipBuilder insert(0.6f, false);
    // The same lowered pose that Lowered gives "Reload Open" with its dip of 0.03, and the
    // rotation below repeats its tilt. Change them together, or the gun shifts between opening and
    // inserting.
    const Vector3 down = g.hip + Vector3{-0.03f, -0.03f, -0.04f};
    insert.Move("Model", {{0, down}, {0.6f, down}})
        .Rotate("Model", {{0, {-5, 10, 25}}, {0.6f, {-5, 10, 25}}});
    // With t0 = 0 and t1 = 0.01 the shell is at its offset almost at once, then travels to its
    // rest place by 0.45 s. It is hidden at 0.5 s, so it seems to have gone into the gun.
    Slide(insert, g, "Shell", {-0.02f, -0.06f, -0.02f}, 0, 0.01f, 0.45f, 0.6f);
    insert.Show("Model/Shell", {{0, true}, {0.5f, false}});
    // The spelling "Inser Shell" is the state's key: the Sound and After calls below use the same
    // string, and so must whatever plays the state.
    c.State("Inser Shell", clip("Inser Shell", std::move(insert)), false);
    ClipBuilder close(0.7f, false);
    close.Move("Model", {{0, down}, {0.5f, g.hip}, {0.7f, g.hip}})
        .Rotate("Model", {{0, {-5, 10, 25}}, {0.5f, {0, 0, 0}}, {0.7f, {0, 0, 0}}});
    Slide(close, g, moving, {0, 0, -0.08f}, 0.1f, 0.3f, 0.5f, 0.7f);
    c.State("Reload Close", clip("Reload Close", std::move(close)), false);
    c.Sound("Inser Shell", "sounds/reload_shell.wav").Sound("Reload Close", "sounds/bolt.wav");
    // One pass inserts one shell. No transition leads from "Inser Shell" back to itself, so by
    // these transitions alone the reload closes after a single shell.
    c.After("Reload Open", "Inser Shell", 0.05f).After("Inser Shell", "Reload Close", 0.05f);
    reloads.push_back("Reload Close");
  } else {
    ClipBuilder r = Lowered(g, 2.2f, {-20, 20, 20}, 0.06f);
    if (g.prefab == "GrenadeLauncher") {
      // Positive x tips the muzzle down. The barrel is fully open from 0.6 to 1.6 s, and the
      // grenade's keys below fit inside that time.
      r.Rotate("Model/Barrel", {{0, {0, 0, 0}},
                                {0.4f, {0, 0, 0}},
                                {0.6f, {35, 0, 0}},
                                {1.6f, {35, 0, 0}},
                                {1.8f, {0, 0, 0}},
                                {2.2f, {0, 0, 0}}});
      Slide(r, g, "Grenade", {0, -0.02f, -0.12f}, 0.6f, 0.7f, 1.4f, 2.2f);
      // The grenade appears at 0.7 s, when it has reached its place behind the breech, slides in
      // by 1.4 s and is hidden at 1.5 s, before the barrel begins to close. It hangs under the
      // model and not under the barrel, so it does not tilt along.
      r.Show("Model/Grenade", {{0, false}, {0.7f, true}, {1.5f, false}});
    } else {
      // Loads from the front: the rocket goes 0.3 forward and 0.15 down by 0.6 s, then slides back
      // into the tube by 1.5 s.
      Slide(r, g, "Rocket", {0, -0.15f, 0.3f}, 0.3f, 0.6f, 1.5f, 2.2f);
    }
    c.State("Reload", clip("Reload", std::move(r)), false);
    reloads.push_back("Reload");
  }
  ClipBuilder inspect(2.6f, false);
  const Vector3 look = g.hip + Vector3{-0.08f, 0.03f, -0.02f};
  inspect.Move("Model", {{0, g.hip}, {0.5f, look}, {2.1f, look}, {2.6f, g.hip}})
      .Rotate("Model", {{0, {0, 0, 0}},
                        {0.5f, {-10, -35, -25}},
                        {1.3f, {-15, -45, 30}},
                        {2.1f, {-10, -35, -25}},
                        {2.6f, {0, 0, 0}}});
  c.State("Inspect", clip("Inspect", std::move(inspect)), false);
  // Reuses the lowering motion with a dip of 0.35, far deeper than the 0.03 to 0.06 of the
  // reloads, to take the gun down out of the way until it starts back up at 1.05 s.
  c.State("GrenadeThrow", clip("GrenadeThrow", Lowered(g, 1.35f, {30, 0, 0}, 0.35f)), false);
  // Shared by the end of "Holster" and the start of "Take Out", with the same 40 degree tilt, so
  // that drawing the gun continues from where holstering left it.
  const Vector3 away = g.hip + Vector3{0.05f, -0.45f, -0.05f};
  c.State("Holster",
          clip("Holster", std::move(ClipBuilder(0.4f, false)
                                        .Move("Model", {{0, g.hip}, {0.4f, away}})
                                        .Rotate("Model", {{0, {0, 0, 0}}, {0.4f, {40, 0, 0}}}))),
          false);
  c.State("Take Out",
          clip("Take Out", std::move(ClipBuilder(0.5f, false)
                                         .Move("Model", {{0, away}, {0.5f, g.hip}})
                                         .Rotate("Model", {{0, {40, 0, 0}}, {0.5f, {0, 0, 0}}}))),
          false);

  // Holstering can interrupt any other state, and the gun stays away until the bool is cleared.
  // Run leads only to Idle, so a player who slows to a walk passes through Idle and enters Walk
  // from there.
  c.When("Any State", "Holster", {{"Holster", "true"}}, 0.1f)
      .When("Holster", "Take Out", {{"Holster", "false"}}, 0.05f)
      .After("Take Out", "Idle")
      .When("Idle", "Inspect", {{"Inspect", "trigger"}}, 0.1f)
      .When("Walk", "Inspect", {{"Inspect", "trigger"}}, 0.1f)
      .When("Idle", "Run", {{"Run", "true"}}, 0.15f)
      .When("Walk", "Run", {{"Run", "true"}}, 0.15f)
      .When("Run", "Idle", {{"Run", "false"}}, 0.15f)
      .When("Idle", "Walk", {{"Walk", "true"}}, 0.15f)
      .When("Walk", "Idle", {{"Walk", "false"}}, 0.15f);
  for (std::size_t i = 0; i < g.aims.size(); ++i) {
    const std::string holding = g.aims[i] == "Aim" ? "Aiming" : "Aiming" + g.aims[i].substr(3);
    // Aiming starts from Idle or Walk but not from Run, which first has to fall back to Idle. An
    // aimed shot returns to its own holding state, so the gun stays up between shots; clearing the
    // bool then leads from there to Idle.
    c.When("Idle", holding, {{g.aims[i], "true"}}, 0.12f)
        .When("Walk", holding, {{g.aims[i], "true"}}, 0.12f)
        .When(holding, "Idle", {{g.aims[i], "false"}}, 0.12f)
        .After(fires[i], holding, 0.05f);
  }
  c.After("Fire", "Idle", 0.05f);
  for (const auto& r : reloads)
    c.After(r, "Idle", 0.1f);
  c.After("Inspect", "Idle", 0.15f).After("GrenadeThrow", "Idle", 0.1f);

  // Opened last, because the states and transitions that follow belong to this layer. "Out Of Ammo
  // Slider" names both the bool and the state, and its clip keeps the slide 0.04 back, the same
  // distance as in a shot.
  if (g.slider) {
    // The slide held back over whatever the base layer plays, while the magazine is empty.
    c.Layer("Slider", 0)
        .State("Slider Home", "", true)
        .State("Out Of Ammo Slider",
               ClipFile(out, g, "Out Of Ammo Slider",
                        std::move(ClipBuilder(1, true).Move(
                            "Model/Slide", {{0, g.parts[0].rest + Vector3{0, 0, -0.04f}},
                                            {1, g.parts[0].rest + Vector3{0, 0, -0.04f}}}))),
               true)
        .When("Slider Home", "Out Of Ammo Slider", {{"Out Of Ammo Slider", "true"}}, 0.05f)
        .When("Out Of Ammo Slider", "Slider Home", {{"Out Of Ammo Slider", "false"}}, 0.05f);
  }
  out.Json("animation/controllers/" + g.file + ".controller.json", c.ToJson());
}

// The muzzle flash, a single burst of 8 particles in a narrow cone. GunPrefab adds it to the
// muzzle of every gun but the rocket launcher.
Json Flash() {
  ParticleLook look;
  // Big and hot enough to read at a glance in the one or two frames it lasts.
  look.duration = 0.05f;
  look.lifetime = 0.07f;
  look.speed = 1.5f;
  look.size = 0.2f;
  look.endSize = 0.05f;
  look.color = {1, 0.8f, 0.3f, 1};
  look.endColor = {1, 0.45f, 0.05f, 0};
  look.burst = 8;
  look.cone = 15;
  // Otherwise the flash would go off whenever the gun is switched on, since the prefab is stored
  // inactive and woken on each weapon change.
  look.playOnAwake = false;
  return Particles(look);
}

// What a sniper's scope shows: the reticle in a round window, black all around, hung just in
// front of the eye (the gun's root is the gun camera's origin) and sized to the gun camera's
// 60 degree view, so that it fills the screen at any width.
constexpr float kScopeWindow = 0.066f;  // a little less than the view's height there

// Four black panels around a square hole, written once and shared by both scoped guns. With w =
// 0.033 the top panel is 0.467 high and centred at 0.2665, so it spans y from 0.033 to 0.5; the
// side panels fill just the window's height between top and bottom, so nothing overlaps.
void ScopeFrame(ContentWriter& out) {
  constexpr float kReach = 0.5f;  // beyond the edges of the widest screen
  const float w = kScopeWindow / 2;
  const Color32 black{0, 0, 0, 255};
  MeshBuilder frame;
  frame.Panel({0, (kReach + w) / 2, 0}, 2 * kReach, kReach - w, black)
      .Panel({0, -(kReach + w) / 2, 0}, 2 * kReach, kReach - w, black)
      .Panel({-(kReach + w) / 2, 0, 0}, kReach - w, kScopeWindow, black)
      .Panel({(kReach + w) / 2, 0, 0}, kReach - w, kScopeWindow, black);
  out.Mesh("scope_frame", frame);
}

void ScopeView(Node& root) {
  constexpr float kDistance = 0.06f;
  constexpr float kWindow = kScopeWindow;
  Node& view = root.Child("ScopeView").At({0, 0, kDistance}).Inactive();
  view.Draw("meshes/scope_frame.mesh.json", "materials/vertex.material.json");
  view.Child("Reticle").Add({{"type", "SpriteRenderer"},
                             {"sprite", "icons/scope_view.png"},
                             {"size", {kWindow, kWindow}}});
}

// Builds the hierarchy that the clips address from the root, where the animator sits: "Model",
// "Model/<part>" and, for scoped guns, "ScopeView". Renaming or moving one of these objects leaves
// its animation tracks without a target.
void GunPrefab(ContentWriter& out, const Gun& g) {
  const std::string m = "meshes/gun_" + g.file;
  out.Mesh("gun_" + g.file, g.body);
  Node root(g.prefab);
  // Stored inactive: the weapon switcher shows one gun at a time.
  root.Layer("Weapon").Inactive();
  root.Animate("animation/controllers/" + g.file + ".controller.json");
  // Two sources, so that a shot does not cut off a reload or the aim: the main one on the
  // root (where the animator's state sounds play too) and the shot's on a child.
  root.Sound("", false, false, 0.8f, 30);
  root.Child("ShootAudio").Sound("sounds/" + g.shot + ".wav", false, false, 1, 60);
  // Stored disabled, so the game has to switch it on. Its near plane of 0.01 keeps the scope view,
  // only 0.06 in front of the eye, from being clipped.
  root.Child("GunCamera")
      .Add({{"type", "Camera"},
            {"enabled", false},
            {"clearFlags", 3},
            {"fieldOfView", 50},
            {"nearClipPlane", 0.01f},
            {"farClipPlane", 10},
            {"depth", 1},
            {"cullingMask", 1 << 17}});
  Node& model = root.Child("Model").At(g.hip);
  model.Draw(m + ".mesh.json", "materials/vertex_metal.material.json");
  for (const auto& p : g.parts) {
    out.Mesh("gun_" + g.file + "_" + p.name, p.mesh);
    Node& part = model.Child(p.name).At(p.rest);
    const bool lens = p.name == "ScopeLens";
    // The last argument is whether the renderer starts enabled. It is separate from Inactive
    // below, which switches off the whole object.
    part.Draw(m + "_" + p.name + ".mesh.json",
              lens ? "materials/scope_lens.material.json" : "materials/vertex_metal.material.json",
              !p.drawOff);
    if (!p.shown) part.Inactive();
  }
  const Vector3 grip =
      g.prefab == "Pistol" ? Vector3{0, -0.04f, -0.01f} : Vector3{0, -0.06f, -0.04f};
  // Where the left hand goes: close to the grip on the pistol, on the front handle at z = 0.18 on
  // the rocket launcher, and under the barrel on the others.
  const Vector3 fore = g.prefab == "Pistol"           ? Vector3{-0.02f, -0.07f, 0.0f}
                       : g.prefab == "RocketLauncher" ? Vector3{0, -0.01f, 0.18f}
                                                      : Vector3{0, -0.01f, 0.3f};
  out.Mesh("arm_right_" + g.file, RightArm(grip));
  out.Mesh("arm_left_" + g.file, LeftArm(fore));
  // The arms hang under the model, so they follow its kick, sway and reload tilt without tracks of
  // their own.
  model.Child("ArmRight")
      .Draw("meshes/arm_right_" + g.file + ".mesh.json", "materials/vertex.material.json");
  model.Child("ArmLeft").Draw("meshes/arm_left_" + g.file + ".mesh.json",
                              "materials/vertex.material.json");
  // 0.35 of the sight height comes close to the barrel's height: for the rifle 0.085 x 0.35 =
  // 0.030, where its barrel is. A gun with unusually high or low sights would need another factor.
  Node& muzzle = model.Child("Muzzle").At({0, g.sightHeight * 0.35f, g.muzzle});
  if (g.prefab != "RocketLauncher") muzzle.Add(Flash());
  // The points get no offset or turn here, so they all start out at the muzzle itself. Guns with
  // no pellets skip the loop.
  for (int i = 0; i < g.pellets; ++i)
    muzzle.Child("Pellet" + std::to_string(i));
  // Under the root and not the model, so the throwing point stays put while the gun dips. It is
  // pitched 10 degrees upward.
  root.Child("GrenadeSpawn").At({0.15f, -0.1f, 0.5f}, {-10, 0, 0});
  if (g.scoped) ScopeView(root);
  out.Json("prefabs/" + g.prefab + ".prefab.json", root.ToJson());
}

// The gun on its own, as it lies by a fallen body: the model and its shown parts, no arms,
// no camera, seen by every camera.
void GunModelPrefab(ContentWriter& out, const Gun& g) {
  // Writes no meshes and points to the files GunPrefab writes, so both have to build the same
  // names. The body is on the root itself, without the hip offset, and the parts keep their rest
  // positions relative to it.
  const std::string m = "meshes/gun_" + g.file;
  Node root(g.prefab + "Model");
  root.Draw(m + ".mesh.json", "materials/vertex_metal.material.json");
  for (const auto& p : g.parts) {
    // Leaves out what is not seen on a plain gun: rounds being loaded, attachments that start
    // undrawn and the lens. Of the rifle's parts, the silencer and the scope are dropped and the
    // other four stay.
    if (!p.shown || p.drawOff || p.name == "ScopeLens") continue;
    root.Child(p.name).At(p.rest).Draw(m + "_" + p.name + ".mesh.json",
                                       "materials/vertex_metal.material.json");
  }
  out.Json("prefabs/" + root.name() + ".prefab.json", root.ToJson());
}

}  // namespace

// The scope frame is written once, ahead of the loop, because its mesh does not depend on the gun.
// A new gun needs only an entry in Guns() to get its clips, controller and both prefabs.
void BuildGuns(ContentWriter& out) {
  ScopeFrame(out);
  for (const auto& g : Guns()) {
    GunAnimation(out, g);
    GunPrefab(out, g);
    GunModelPrefab(out, g);
  }
}

}  // namespace engine
