/*
 * Checks the committed art assets in two ways. One test builds everything again into a temporary
 * folder and compares it byte for byte with the assets folder, in both directions. The others load
 * the committed files into a headless ContentWorld and look for what the game depends on: child
 * paths, tags, layers, colliders, controller parameters and states, sound formats and gaps in
 * walls. Several run through tables of names, so a renamed part or state has to be changed there
 * as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "ArtGenerator.h"
#include "Source/Scripts/BattlefieldTypes.h"
#include "Source/Scripts/Game/Characters/BodyPart.h"
#include "engine/animation/AnimationModule.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/LogCapture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/RenderingModule.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

const std::filesystem::path kAssets = FLAGFALL_ASSETS_DIR;

// A file that cannot be opened gives an empty string, so an asset missing from the assets folder
// shows up as different from its fresh, non-empty build. Binary mode keeps line endings as they
// are.
std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Returns paths relative to the assets folder, such as prefabs/Tank.prefab.json, the form in which
// GenerateArt reports its files. A folder that does not exist gives an empty list, and an empty
// ending matches every entry. Subfolders are not entered. The order of directory_iterator is
// unspecified, so sorting keeps the order the same from run to run.
std::vector<std::string> Files(const std::string& folder, const std::string& ending) {
  std::vector<std::string> out;
  if (!std::filesystem::exists(kAssets / folder)) return out;
  for (const auto& e : std::filesystem::directory_iterator(kAssets / folder)) {
    const std::string name = e.path().filename().string();
    if (name.ends_with(ending)) out.push_back(folder + "/" + name);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The real assets folder with every module the prefabs use installed, headless.
struct ContentWorld {
  TempDir data;
  std::unique_ptr<World> world;

  ContentWorld() {
    World::Options options;
    options.assetsDir = kAssets;
    options.dataDir = data.path();
    options.seed = 3;
    options.consoleLog = false;
    world = std::make_unique<World>(options);
    InstallRendering(*world, {});
    InstallPhysics(*world);
    InstallAudio(*world);
    InstallAnimation(*world);
    // The soldiers' hit zones are the game's own components.
    RegisterBattlefieldTypes(*world);
    world->LoadSceneNow("scenes/empty.scene.json");
  }

  GameObject& Spawn(const std::string& prefab, const Vector3& at = Vector3::zero()) {
    auto p = SceneLoader(*world).LoadPrefab(prefab);
    GameObject& o = world->Instantiate(*p, at, Quaternion::identity());
    // Some templates, the guns among them, are stored inactive, and a copy would otherwise stay
    // so.
    o.SetActive(true);
    return o;
  }
};

}  // namespace

// The committed files are what the builder makes now: same bytes (so the build is
// deterministic and the commit fresh) and no leftovers from an older build.
TEST(ArtGenerator, CommittedArtIsExactlyAFreshBuild) {
  TempDir out;
  const auto written = GenerateArt(out.path());
  // Guards against a build that writes next to nothing, in which case the comparison below would
  // pass without proving much.
  ASSERT_GT(written.size(), 200u);
  std::vector<std::string> stale;
  for (const auto& path : written)
    if (Bytes(out.path() / path) != Bytes(kAssets / path)) stale.push_back(path);
  // The message is put together on failure alone, when stale has at least one entry, so front is
  // valid.
  EXPECT_TRUE(stale.empty()) << stale.size() << " files differ from a fresh build, first "
                             << stale.front() << "; run artgen and commit assets/";

  // The list can hold a path twice but the set cannot, so a difference in size means a file was
  // written more than once.
  const std::set<std::string> made(written.begin(), written.end());
  EXPECT_EQ(made.size(), written.size()) << "two parts of the builder wrote the same file";
  // The other direction: the comparison above starts from the new build and cannot see a committed
  // file that is no longer made.
  for (const char* folder : {"meshes", "materials", "prefabs", "animation/controllers",
                             "animation/clips", "sounds", "icons"})
    for (const auto& file : Files(folder, ""))
      EXPECT_TRUE(made.count(file)) << file << " is committed but no longer generated";
}

TEST(ArtGenerator, EveryPrefabLoadsAndRunsInAWorld) {
  ContentWorld w;
  // Starts listening before the first prefab is spawned, so complaints from loading count as well
  // as those from the frames.
  LogCapture log(w.world->log());
  const auto prefabs = Files("prefabs", ".prefab.json");
  ASSERT_GT(prefabs.size(), 40u);
  float x = 0;
  for (const auto& prefab : prefabs) {
    SCOPED_TRACE(prefab);
    EXPECT_NO_THROW(w.Spawn(prefab, {x, 0, 0}));
    x += 30;
  }
  for (int i = 0; i < 5; ++i)
    w.world->Frame(1.0f / 30);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0) << (log.lines().empty() ? "" : log.lines()[0].text);
  // The gallery scene places them together.
  EXPECT_NO_THROW(w.world->LoadSceneNow("scenes/gallery.scene.json"));
}

TEST(ArtGenerator, ControllersOfferTheNamesTheGameUses) {
  struct Case {
    const char* controller;
    std::vector<std::pair<const char*, AnimatorParameterType>> parameters;
    std::vector<const char*> states;  // on the first layer
    const char* reload;               // a state of about two seconds, or null
  };
  using T = AnimatorParameterType;
  const std::vector<std::pair<const char*, T>> gun = {{"Aim", T::Bool},
                                                      {"Holster", T::Bool},
                                                      {"Walk", T::Bool},
                                                      {"Run", T::Bool},
                                                      {"Inspect", T::Trigger}};
  // Takes its list by value and appends the shared gun parameters: for the rifle two of its own
  // plus five make seven.
  auto with = [&](std::vector<std::pair<const char*, T>> more) {
    more.insert(more.end(), gun.begin(), gun.end());
    return more;
  };
  const std::vector<const char*> common = {"Fire", "Aim Fire", "Inspect", "GrenadeThrow"};
  // Does the same for states: the rifle has two reloads plus four common ones, and the four scope
  // states added below bring it to ten.
  auto states = [&](std::vector<const char*> more) {
    more.insert(more.end(), common.begin(), common.end());
    return more;
  };
  const std::vector<const char*> scopes = {"Aim Fire Scope 1", "Aim Fire Scope 2",
                                           "Aim Fire Scope 3", "Aim Fire Scope 4"};
  std::vector<const char*> rifleStates = states({"Reload Out Of Ammo", "Reload Ammo Left"});
  rifleStates.insert(rifleStates.end(), scopes.begin(), scopes.end());
  // Names are looked up as spelt here, Inser Shell included, so a spelling changed in a controller
  // has to change here too. An empty state list leaves just the parameters to check, and a null
  // reload skips the length check.
  const std::vector<Case> cases = {
      {"soldier",
       {{"Running", T::Float},
        {"Shooting", T::Bool},
        {"Riding", T::Bool},
        {"Driving", T::Bool},
        {"Hit", T::Trigger}},
       {},
       nullptr},
      {"rifle", with({{"Aim Scope 1", T::Bool}, {"Aim Scope 4", T::Bool}}), rifleStates,
       "Reload Ammo Left"},
      {"boltsniper", gun, states({"Reload Open", "Inser Shell", "Reload Close"}), nullptr},
      {"sniper", gun, states({"Reload Out Of Ammo", "Reload Ammo Left"}), "Reload Out Of Ammo"},
      {"shotgun", with({{"Aim Scope 2", T::Bool}}),
       states({"Reload Open", "Inser Shell", "Reload Close", "Aim Fire Scope 3"}), nullptr},
      {"pistol",
       with({{"Aim Scope 2", T::Bool}, {"Aim Scope 3", T::Bool}, {"Out Of Ammo Slider", T::Bool}}),
       states({"Reload Out Of Ammo", "Reload Ammo Left", "Aim Fire Scope 2", "Aim Fire Scope 3"}),
       "Reload Ammo Left"},
      {"grenadelauncher", gun, states({"Reload"}), "Reload"},
      {"rocketlauncher", gun, states({"Reload"}), "Reload"},
      {"flags_bar", {{"Is Showing", T::Bool}}, {}, nullptr},
      {"ammo_pickup_note", {{"Showing", T::Bool}}, {}, nullptr},
  };
  ContentWorld w;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.controller);
    auto controller = w.world->assets().Load<AnimatorController>(
        std::string("animation/controllers/") + c.controller + ".controller.json");
    for (const auto& [name, type] : c.parameters) {
      const int i = controller->FindParameter(name);
      // Stops the test on a missing name, since the index is used on the next line.
      ASSERT_GE(i, 0) << name;
      EXPECT_EQ(controller->parameters[i].type, type) << name;
    }
    const AnimatorLayer& base = controller->layers[0];
    for (const char* state : c.states)
      EXPECT_GE(base.FindState(state), 0) << state;
    if (c.reload) {
      const float length = base.states[base.FindState(c.reload)].length();
      EXPECT_GT(length, 1.5f);
      EXPECT_LT(length, 3.0f);
    }
  }
  auto pistol =
      w.world->assets().Load<AnimatorController>("animation/controllers/pistol.controller.json");
  // Has to stop the test if the layer is missing, as the next checks index it. Its weight of 0
  // means the pose has no effect until something raises it.
  ASSERT_EQ(pistol->layers.size(), 2u) << "the slide-locked pose is layer 1";
  EXPECT_GE(pistol->layers[1].FindState("Out Of Ammo Slider"), 0);
  EXPECT_FLOAT_EQ(pistol->layers[1].weight, 0);
}

TEST(ArtGenerator, SoldiersCarryTaggedHitZonesAndSleepingRagdolls) {
  ContentWorld w;
  const std::pair<const char*, const char*> soldiers[] = {
      {"prefabs/SoldierBlue.prefab.json", "BlueCharacter"},
      {"prefabs/SoldierRed.prefab.json", "RedCharacter"},
      {"prefabs/SoldierPlayer.prefab.json", "Player"}};
  const int zoneLayer = w.world->layers().NameToLayer("BodyPart");
  for (const auto& [prefab, tag] : soldiers) {
    SCOPED_TRACE(prefab);
    GameObject& root = w.Spawn(prefab);
    EXPECT_TRUE(root.CompareTag(tag));
    std::vector<Collider*> zones;
    root.GetComponentsInChildren(zones);
    // Counts colliders over the whole soldier, 3 plus 4 limbs of 2, so one added elsewhere under
    // the root, on the rifle for instance, would break the eleven.
    EXPECT_EQ(zones.size(), 11u) << "hips, spine, head, two arms and two legs of two parts each";
    for (const Collider* zone : zones) {
      const GameObject& part = zone->gameObject();
      EXPECT_TRUE(part.CompareTag("BodyPart")) << part.name();
      EXPECT_EQ(part.layer(), zoneLayer) << part.name();
      const auto* body = part.GetComponent<Rigidbody>();
      ASSERT_NE(body, nullptr) << part.name();
      // Kinematic bodies are not moved by forces or gravity, so the ragdoll stays at rest until
      // this is switched off.
      EXPECT_TRUE(body->isKinematic()) << part.name();
      EXPECT_NE(part.GetComponent<BodyPart>(), nullptr) << part.name();
    }
    EXPECT_NE(root.transform().Find("Hips/Spine/Head"), nullptr);
    // Find follows child names separated by slashes, so one renamed bone on the way to the muzzle
    // breaks the path.
    EXPECT_NE(
        root.transform().Find("Hips/Spine/UpperArm_R/LowerArm_R/Hand_R/WeaponSocket/Rifle/Muzzle"),
        nullptr);
  }
}

TEST(ArtGenerator, VehiclesHaveSeatsExitsAndVehicleColliders) {
  // Paths start below the prefab's root. Each vehicle also needs a wreck prefab under its own name
  // plus Wreck, such as TankWreck.
  const std::pair<const char*, std::vector<const char*>> vehicles[] = {
      {"Tank", {"Turret/Barrel/ShellSpawn", "Turret/DriverSeat", "ExitPoint", "TrackLeft"}},
      {"Jeep",
       {"DriverSeat/ExitPoint", "PassengerSeat/ExitPoint", "BackSeat/ExitPoint", "WheelFrontLeft",
        "WheelRearRight"}},
      {"Helicopter",
       {"Body/DriverSeat/ExitPoint", "Body/BackSeatRight/ExitPoint", "Body/MainRotor",
        "Body/TailRotor", "Body/MachineGun/BulletSpawn", "Body/RocketSpawnLeft"}},
  };
  ContentWorld w;
  for (const auto& [name, paths] : vehicles) {
    SCOPED_TRACE(name);
    // Vehicles and wrecks are all spawned at the origin; no frame is run, so they do not push each
    // other apart.
    GameObject& root = w.Spawn(std::string("prefabs/") + name + ".prefab.json");
    EXPECT_TRUE(root.CompareTag("Vehicle"));
    EXPECT_NE(root.GetComponentInChildren<Collider>(), nullptr);
    EXPECT_NE(root.GetComponentInChildren<Rigidbody>(), nullptr);
    for (const char* path : paths)
      EXPECT_NE(root.transform().Find(path), nullptr) << path;
    GameObject& wreck = w.Spawn(std::string("prefabs/") + name + "Wreck.prefab.json");
    EXPECT_EQ(wreck.GetComponentInChildren<Rigidbody>(), nullptr) << "a wreck lies still";
  }
}

TEST(ArtGenerator, FlagMaterialsAndSoundsAreUsable) {
  ContentWorld w;
  auto blue = w.world->assets().Load<Material>("materials/flag_blue.material.json");
  auto red = w.world->assets().Load<Material>("materials/flag_red.material.json");
  EXPECT_TRUE(blue->HasProperty("_MainColor"));
  EXPECT_TRUE(red->HasProperty("_MainColor"));
  // A loose test of hue: the flag's own channel must outweigh the opposite one, whatever the exact
  // shade.
  EXPECT_GT(blue->color().b, blue->color().r);
  EXPECT_GT(red->color().r, red->color().b);

  const auto sounds = Files("sounds", ".wav");
  EXPECT_GE(sounds.size(), 25u);
  for (const auto& sound : sounds) {
    SCOPED_TRACE(sound);
    const AudioClip clip = AudioClip::Load(kAssets / sound);
    EXPECT_EQ(clip.channels(), 1);
    EXPECT_EQ(clip.frequency(), 22050);
    EXPECT_GT(clip.length(), 0.01f);
    EXPECT_LT(clip.length(), 4.0f);
  }
}

// The animator skips curves whose part is missing, so a misspelt path would just freeze a limb.
TEST(ArtGenerator, EveryClipCurveDrivesAPartOfItsRig) {
  // Each pair joins a prefab to the controller whose clips move it; both soldiers share one, so
  // its curves have to fit both rigs.
  const std::pair<const char*, const char*> rigs[] = {
      {"SoldierBlue", "soldier"},
      {"SoldierPlayer", "soldier"},
      {"AssaultRifle", "rifle"},
      {"BoltActionSniper", "boltsniper"},
      {"SniperRifle", "sniper"},
      {"PumpShotgun", "shotgun"},
      {"Pistol", "pistol"},
      {"GrenadeLauncher", "grenadelauncher"},
      {"RocketLauncher", "rocketlauncher"},
      {"Explosion", "explosion"},
  };
  ContentWorld w;
  for (const auto& [prefab, controllerName] : rigs) {
    SCOPED_TRACE(prefab);
    GameObject& root = w.Spawn(std::string("prefabs/") + prefab + ".prefab.json");
    auto controller = w.world->assets().Load<AnimatorController>(
        std::string("animation/controllers/") + controllerName + ".controller.json");
    // Counted so that a controller without clips fails instead of passing with nothing checked.
    int curves = 0;
    for (const AnimatorLayer& layer : controller->layers)
      for (const AnimatorState& state : layer.states) {
        if (!state.clip) continue;
        for (const ClipCurve& curve : state.clip->curves) {
          ++curves;
          EXPECT_TRUE(curve.path.empty() || root.transform().Find(curve.path))
              << state.name << ": " << curve.path;
        }
      }
    EXPECT_GT(curves, 0);
  }
}

TEST(ArtGenerator, GunsCarryTheirMuzzleGrenadePointAndMovingParts) {
  const std::pair<const char*, std::vector<const char*>> guns[] = {
      {"AssaultRifle",
       {"Model/Magazine", "Model/BulletInMag", "Model/IronSights", "Model/Silencer",
        "Model/Scope"}},
      {"BoltActionSniper", {"Model/Bolt", "Model/Shell", "Model/ScopeLens", "Model/Silencer"}},
      {"SniperRifle", {"Model/Magazine", "Model/ScopeLens", "Model/Silencer"}},
      {"PumpShotgun",
       {"Model/Pump", "Model/Shell", "Model/Muzzle/Pellet0", "Model/Muzzle/Pellet7"}},
      {"Pistol", {"Model/Slide", "Model/Magazine", "Model/Silencer"}},
      {"GrenadeLauncher", {"Model/Barrel", "Model/Grenade"}},
      {"RocketLauncher", {"Model/Rocket"}},
  };
  ContentWorld w;
  const int weapon = w.world->layers().NameToLayer("Weapon");
  for (const auto& [name, parts] : guns) {
    SCOPED_TRACE(name);
    // Looks at the template itself, because Spawn would switch the copy on and hide the stored
    // inactive state. prefab has to stay in scope, as root refers into it.
    auto prefab = SceneLoader(*w.world).LoadPrefab(std::string("prefabs/") + name + ".prefab.json");
    const GameObject& root = prefab->root();
    EXPECT_FALSE(root.activeSelf()) << "gun templates are stored inactive";
    EXPECT_EQ(root.layer(), weapon);
    for (const char* path : {"Model/Muzzle", "GrenadeSpawn", "GunCamera", "Model/ArmRight"})
      EXPECT_NE(root.transform().Find(path), nullptr) << path;
    for (const char* path : parts)
      EXPECT_NE(root.transform().Find(path), nullptr) << path;
  }
}

// Cover only works if the walls stop bullets where they are solid and let them through doors
// and windows, upstairs ones included.
TEST(ArtGenerator, BuildingWallsHaveTheirDoorAndWindowGaps) {
  struct Ray {
    const char* building;
    Vector3 from;  // 3 m in front of the front wall, looking at it
    bool blocked;
  };
  // The rays run 3.5 m forward from 3 m before the wall, so they end half a metre past its front.
  // For the house that is z -6 to -2.5 with the wall at -3; for the two-storey one, -7 to -3.5
  // with the wall at -4. A ray through a gap therefore stops before it can meet anything deeper
  // inside.
  const Ray rays[] = {
      {"BuildingHouse", {0, 1.1f, -6}, false},          // the door
      {"BuildingHouse", {-2.4f, 1.5f, -6}, false},      // a window
      {"BuildingHouse", {-2.4f, 0.5f, -6}, true},       // under the window
      {"BuildingHouse", {-3.6f, 1.5f, -6}, true},       // beside it
      {"BuildingTwoStorey", {-3.2f, 1.5f, -7}, false},  // ground-floor window
      {"BuildingTwoStorey", {-3.2f, 3.1f, -7}, true},   // between the floors
      {"BuildingTwoStorey", {-3.2f, 4.6f, -7}, false},  // the window above it
      {"BuildingTwoStorey", {0, 1.1f, -7}, false},      // the door
  };
  ContentWorld w;
  float x = 0;
  for (const char* building : {"BuildingHouse", "BuildingTwoStorey"}) {
    w.Spawn(std::string("prefabs/") + building + ".prefab.json", {x, 0, 0});
    x += 100;
  }
  // Lets the physics world take in the new colliders before rays are cast.
  w.world->Frame(1.0f / 30);
  auto* physics = w.world->GetSubsystem<PhysicsWorld>();
  ASSERT_NE(physics, nullptr);
  for (const Ray& r : rays) {
    // Must match the spacing of the spawn loop. The ray between the floors, for example, starts at
    // x 100 - 3.2 = 96.8.
    const float offset = std::string(r.building) == "BuildingHouse" ? 0 : 100;
    RaycastHit hit;
    const bool blocked =
        physics->Raycast(r.from + Vector3{offset, 0, 0}, Vector3::forward(), 3.5f, hit);
    EXPECT_EQ(blocked, r.blocked) << r.building << " at " << r.from.x << ", " << r.from.y;
    if (blocked) {
      // hit is read just when the ray struck something, and the Concrete tag shows that it was a
      // wall and not some other object.
      EXPECT_TRUE(hit.transform->gameObject().CompareTag("Concrete"));
    }
  }
}
