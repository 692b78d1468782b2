// A small scene that shows the generated art side by side, for screenshots and eyeballing.
#include <string>

#include "ContentParts.h"
#include "ContentWriter.h"
#include "MeshBuilder.h"
#include "Node.h"
#include "Palette.h"

namespace engine {

namespace {

// Writes one scene file in which the camera, sun, environment and ground are spelled out in full,
// and the models are placed as references to prefab files. Each object is appended to a single
// array, which is written at the end. A reference is only a path built from the prefab's name, and
// nothing here checks that the file exists, so the names must match those the prefab builders save
// under.
Json Instance(const std::string& prefab, const Vector3& at, float yaw, bool activate = false) {
  Json j{{"prefab", "prefabs/" + prefab + ".prefab.json"},
         {"transform",
          {{"position", ContentWriter::Vec(at)},
           {"rotation", ContentWriter::Vec({0, yaw, 0})},
           {"scale", {1, 1, 1}}}}};
  // The key is written only on request, so other instances keep the state stored in their prefab.
  // The guns need it because their prefabs are saved inactive.
  if (activate) j["active"] = true;
  return j;
}

}  // namespace

void BuildGallery(ContentWriter& out) {
  // Centred at y -0.05 and 0.1 thick, the slab has its top at y 0, the height at which the models
  // stand. The box added to the Ground node repeats these numbers and must change with them.
  out.Mesh("gallery_ground", MeshBuilder().Box({0, -0.05f, 0}, {80, 0.1f, 80}, {96, 124, 70}));
  Json objects = Json::array();
  Node camera("Main Camera");
  camera.Tag("MainCamera").At({0.5f, 2.4f, -7.5f}, {12, 0, 0});
  camera.Add({{"type", "Camera"},
              {"fieldOfView", 60},
              {"nearClipPlane", 0.05f},
              {"farClipPlane", 300},
              {"clearFlags", 1}});
  objects.push_back(camera.ToJson());
  Node sun("Sun");
  sun.At({0, 10, 0}, {45, -30, 0});
  sun.Add({{"type", "Light"}, {"color", {1.0, 0.95, 0.86}}, {"intensity", 1.1}});
  objects.push_back(sun.ToJson());
  // Fog and sky horizon share one colour, so distant objects fade into the sky without a visible
  // edge.
  Node env("Environment");
  env.Add({{"type", "RenderEnvironment"},
           {"fog", true},
           {"fogStart", 40},
           {"fogEnd", 160},
           {"fogColor", {0.72, 0.8, 0.88}},
           {"skyHorizonColor", {0.72, 0.8, 0.88}}});
  objects.push_back(env.ToJson());
  Node ground("Ground");
  ground.Layer("Ground").Tag("Dirt");
  ground.Draw("meshes/gallery_ground.mesh.json", "materials/vertex.material.json")
      .Box({0, -0.05f, 0}, {80, 0.1f, 80});
  objects.push_back(ground.ToJson());

  // The camera looks along positive z from z -7.5, so yaws around 180 turn the soldiers back
  // towards it.
  objects.push_back(Instance("SoldierBlue", {-1.2f, 0, -2}, 200));
  objects.push_back(Instance("SoldierRed", {0, 0, -2}, 180));
  objects.push_back(Instance("SoldierPlayer", {1.2f, 0, -2}, 160));
  objects.push_back(Instance("Jeep", {-5, 0, 4}, 140));
  objects.push_back(Instance("Tank", {3.5f, 0, 6}, 210));
  objects.push_back(Instance("Helicopter", {-2, 0, 16}, 120));
  objects.push_back(Instance("BuildingHouse", {12, 0, 14}, 200));
  objects.push_back(Instance("BuildingBarracks", {-14, 0, 18}, 160));
  objects.push_back(Instance("TreePine", {8, 0, 22}, 0));
  objects.push_back(Instance("TreeBroadleaf", {-9, 0, 8}, 0));
  objects.push_back(Instance("TreePineSnowy", {14, 0, 26}, 0));
  objects.push_back(Instance("RockLarge", {8, 0, 5}, 30));
  objects.push_back(Instance("Flagstock", {-3.5f, 0, 9}, 0));
  objects.push_back(Instance("ExplosiveBarrel", {2.2f, 0, -0.5f}, 0));
  objects.push_back(Instance("GasTank", {-3.5f, 0, -0.5f}, 70));
  objects.push_back(Instance("AmmoBox", {1.4f, 0, -0.3f}, 20));
  objects.push_back(Instance("Sandbags", {-1.2f, 0, 0.5f}, 0));
  objects.push_back(Instance("Crate", {4.5f, 0, 0.5f}, 15));
  // The guns in a rack left of the soldiers, each turned to show its side.
  const char* guns[] = {"AssaultRifle", "BoltActionSniper", "SniperRifle",   "PumpShotgun",
                        "Pistol",       "GrenadeLauncher",  "RocketLauncher"};
  // Integer division picks the column and the remainder picks the row, four guns to a column. For
  // i = 5, the grenade launcher, x is -1 + 1 * 1.4 = 0.4 and y is 3 - 1 * 0.36 = 2.64. The bound 7
  // must follow the length of the array.
  for (int i = 0; i < 7; ++i)
    objects.push_back(
        Instance(guns[i], {-1.0f + (i / 4) * 1.4f, 3.0f - (i % 4) * 0.36f, -4.2f}, -90, true));
  out.Json("scenes/gallery.scene.json", {{"objects", objects}});
}

}  // namespace engine
