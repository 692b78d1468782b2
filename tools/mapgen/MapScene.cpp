#include "MapScene.h"

#include <cmath>

using engine::Json;
using engine::Vector3;

namespace {

// Rounds to three decimals, a millimetre for positions: 12.34567 becomes 12.346.
Json Vec(const Vector3& v) {
  auto round = [](float f) { return std::round(f * 1000.0f) / 1000.0f; };
  return Json::array({round(v.x), round(v.y), round(v.z)});
}

// A rotation of zero and a scale of one are left out, so a plain spot has just a name and a
// position.
Json Object(const std::string& name, const Vector3& position, const Vector3& euler = {},
            const Vector3& scale = Vector3::one()) {
  Json o = {{"name", name}, {"transform", {{"position", Vec(position)}}}};
  if (euler.sqrMagnitude() > 0) o["transform"]["rotation"] = Vec(euler);
  if (!(scale == Vector3::one())) o["transform"]["scale"] = Vec(scale);
  return o;
}

// Makes scenery objects for one map and climate. It keeps a reference to the catalogue, which has
// to outlive it, and its own copy of the common folder's path.
class Builder {
 public:
  Builder(const Json& catalog, const std::string& common, bool snowy)
      : _catalog(catalog), _common(common), _snowy(snowy) {}

  // The catalogue's prefab for `kind` (a string, or a list chosen by variant), preferring the
  // snowy kind ("tree.snowy") on a snowy map; empty if none.
  std::string Prefab(const std::string& kind, int variant) const {
    // The plain kind is tried when the snowy entry is missing; a snowy entry that is null ends the
    // search with an empty result.
    auto it = _snowy ? _catalog.find(kind + ".snowy") : _catalog.end();
    if (it == _catalog.end()) it = _catalog.find(kind);
    if (it == _catalog.end() || it->is_null()) return {};
    if (it->is_string()) return it->get<std::string>();
    // The remainder keeps the index inside the list whatever its length: variant 3 of a list of
    // three picks entry 0. An empty list, or an entry of another type, falls through to the empty
    // string.
    if (it->is_array() && !it->empty())
      return (*it)[std::size_t(variant) % it->size()].get<std::string>();
    return {};
  }

  // A box of `size` standing on `position`, with a collider, on a layer and with a tag.
  Json Box(const std::string& name, const Vector3& position, float yaw, const Vector3& size,
           const std::string& material, const std::string& layer, const std::string& tag) const {
    // The given position is the foot of the box, so its centre is raised by half the height: a box
    // 7 m high on ground at 10 m is centred at 13.5 m.
    Json o = Object(name, position + Vector3{0, size.y * 0.5f, 0}, {0, yaw, 0}, size);
    o["layer"] = layer;
    if (!tag.empty()) o["tag"] = tag;
    o["components"] = Json::array({
        {{"type", "MeshFilter"}, {"mesh", _common + "/cube.mesh.json"}},
        {{"type", "MeshRenderer"},
         {"materials", Json::array({_common + "/" + material + ".material.json"})}},
        {{"type", "BoxCollider"}},
    });
    return o;
  }

  // The caller builds the fallback in advance, and it is dropped when the catalogue has a prefab.
  // Otherwise it is returned as it is, so it must already have its name and transform.
  Json Placed(const std::string& kind, const std::string& name, const Placement& p,
              Json fallback) const {
    const std::string prefab = Prefab(kind, p.variant);
    if (prefab.empty()) return fallback;
    // Scattered things vary in size; buildings keep their prefab's.
    const bool scattered = kind == "tree" || kind == "rock" || kind == "prop";
    // For the scattered kinds size.x is the scale factor the generator drew, between 0.8 and 1.3.
    // A building's size is in metres and would be wrong as a scale for its prefab.
    Json o = Object(name, p.position, {0, p.yaw, 0},
                    scattered ? Vector3::one() * p.size.x : Vector3::one());
    o["prefab"] = prefab;
    return o;
  }

 private:
  const Json& _catalog;
  std::string _common;
  bool _snowy;
};

// The flag's colour of each owner (white, blue, red), which the point's map marker starts in;
// the flagstock tints it from the flag's material whenever the point changes hands.
Json OwnerColor(int owner) {
  static const Json colors[] = {Json::array({0.94, 0.94, 0.92, 1}),
                                Json::array({0.16, 0.34, 0.86, 1}),
                                Json::array({0.86, 0.16, 0.12, 1})};
  return colors[owner >= 0 && owner <= 2 ? owner : 0];
}

// The point's dot on the map views. Its object faces south: a dot is turned half a turn for
// something facing north, so the letter stands upright on a north-up map.
Json MapMarker(const Json& letter, int owner) {
  Json marker = Object("MapMarker", {}, {0, 180, 0});
  marker["components"] =
      Json::array({{{"type", "MiniMapMarker"},
                    {"_icon", "icons/hud_point_" + letter.get<std::string>() + ".json"},
                    {"_color", OwnerColor(owner)},
                    {"_smallSize", false}}});
  return marker;
}

// The on-screen pointer to the point, above its flag. Pointers run on a circle round the
// screen's centre, clear of the score bar, the minimap and the touch controls in the corners.
Json Waypoint(const Json& letter) {
  const std::string l = letter.get<std::string>();
  Json waypoint = Object("Waypoint", {0, 11, 0});
  waypoint["components"] =
      Json::array({{{"type", "WaypointObject"},
                    {"offset_local", Json::array({0.04, 0.07})},
                    {"moveInCircle", true},
                    {"circleSizeNormalized", 0.65},
                    {"inScreenSprite", "icons/hud_waypoint_" + l + ".json"},
                    {"outScreenSprite", "icons/hud_waypoint_off_" + l + ".json"},
                    {"letterSprite", "icons/hud_waypoint_letter_" + l + ".json"},
                    {"uiImagePrefab", "game/prefabs/WaypointPointer.prefab.json"}}});
  return waypoint;
}

// The group stands at the origin without rotation or scale, so the world positions of its children
// are also their local ones.
Json Group(const std::string& name, Json children) {
  Json g = Object(name, {});
  g["children"] = std::move(children);
  return g;
}

}  // namespace

Json MapScene::Build(const MapLayout& layout, const Json& catalog, const std::string& assetDir) {
  const std::string common = "maps/common";
  const bool snowy = layout.recipe.snowy;
  const Builder b(catalog, common, snowy);
  Json objects = Json::array();

  Json sun = Object("Sun", {0, 100, 0}, {50, -30, 0});
  sun["components"] = Json::array(
      {{{"type", "Light"},
        {"color", snowy ? Json::array({0.95, 0.97, 1.0}) : Json::array({1.0, 0.95, 0.85})},
        {"intensity", 1.1}}});
  objects.push_back(sun);
  Json environment = Object("Environment", {});
  const Json haze = snowy ? Json::array({0.82, 0.86, 0.92}) : Json::array({0.70, 0.80, 0.90});
  environment["components"] = Json::array({{{"type", "RenderEnvironment"},
                                            {"fog", true},
                                            {"fogStart", 80},
                                            {"fogEnd", snowy ? 320 : 420},
                                            {"fogColor", haze},
                                            {"skyHorizonColor", haze},
                                            // Beyond the rim hills the void below the horizon
                                            // shows this: haze, not a brown floor.
                                            {"groundColor", haze}}});
  objects.push_back(environment);

  Json terrain = Object("Terrain", {});
  terrain["layer"] = "Ground";
  terrain["tag"] = "Dirt";
  terrain["components"] = Json::array({
      {{"type", "Terrain"},
       {"_heightmap", assetDir + "/heightmap.png"},
       {"_size", Json::array({layout.recipe.size, layout.recipe.size})},
       {"_heightScale", layout.recipe.heightScale}},
      {{"type", "TerrainCollider"}},
      {{"type", "TerrainRenderer"},
       {"material", common + (snowy ? "/snow.material.json" : "/grass.material.json")}},
  });
  objects.push_back(terrain);

  // The mesh bots walk: the ground and the scenery, baked once and cached in the data folder.
  Json navigation = Object("Navigation", {});
  navigation["components"] =
      Json::array({{{"type", "NavMeshSurface"},
                    {"_cacheName", layout.recipe.name},
                    {"_shippedMesh", "maps/" + layout.recipe.name + "/navmesh.navmesh"}}});
  objects.push_back(navigation);

  Json preview = Object("PreviewCamera", layout.previewPosition, layout.previewEuler);
  preview["components"] = Json::array(
      {{{"type", "Camera"}, {"fieldOfView", 60}, {"nearClipPlane", 0.5}, {"farClipPlane", 1500}}});
  objects.push_back(preview);

  Json points = Json::array();
  for (const auto& point : layout.points) {
    Json zone = Object(std::string(1, point.letter), point.center);
    zone["layer"] = "Ignore Raycast";
    zone["components"] = Json::array(
        {{{"type", "SphereCollider"}, {"_isTrigger", true}, {"_radius", point.radius}}});
    Json children = Json::array();
    const Placement pole{point.center, 0, {}, point.owner};
    Json flag = b.Placed(
        "flagstock", "Flagstock", pole,
        b.Box("Flagstock", point.center, 0, {0.2f, 9, 0.2f}, "metal", "Environment", "Metal"));
    flag["transform"]["position"] = Vec({0, 0, 0});
    const std::string zonePath = "ControlPoints/" + std::string(1, point.letter);
    const Json letter = std::string(1, point.letter);
    Json spawns = Json::array();
    Json spawnPaths = Json::array();
    for (std::size_t i = 0; i < point.spawns.size(); ++i) {
      const std::string name = "Spawn" + std::to_string(i);
      spawns.push_back(
          Object(name, point.spawns[i].position - point.center, {0, point.spawns[i].yaw, 0}));
      spawnPaths.push_back(zonePath + "/SpawnPoints/" + name);
    }
    // The game's point and pole, when the pole is the flagstock prefab with its sliding flag
    // (points from its FlagTop and FlagBottom; speeds from the values table).
    if (flag.contains("prefab")) {
      flag["components"] = Json::array({{{"type", "Flagstock"},
                                         {"_flag", zonePath + "/Flagstock/Flag"},
                                         {"_marker", zonePath + "/Flagstock/MapMarker"},
                                         {"_upPoint", Json::array({0.07, 7.8, 0})},
                                         {"_downPoint", Json::array({0.07, 1.6, 0})},
                                         {"_uppingSpeed", 1.2},
                                         {"_secondsToDown", 6},
                                         {"Type", point.owner},
                                         {"_blue", "materials/flag_blue.material.json"},
                                         {"_red", "materials/flag_red.material.json"}}});
      zone["components"].push_back({{"type", "ControlPoint"},
                                    {"_flagstock", zonePath + "/Flagstock"},
                                    {"ControlPointId", point.id},
                                    {"SpawnPoints", spawnPaths}});
      flag["children"] = Json::array({MapMarker(letter, point.owner)});
    }
    children.push_back(flag);
    children.push_back(Group("SpawnPoints", spawns));
    if (flag.contains("prefab")) children.push_back(Waypoint(letter));
    zone["children"] = children;
    points.push_back(zone);
  }
  objects.push_back(Group("ControlPoints", points));

  Json vehicles = Json::array();
  for (std::size_t i = 0; i < layout.vehicles.size(); ++i) {
    const auto& v = layout.vehicles[i];
    vehicles.push_back(Object(v.kind + (v.blue ? "Blue" : "Red") + std::to_string(i),
                              v.place.position, {0, v.place.yaw, 0}));
  }
  objects.push_back(Group("VehicleSpots", vehicles));

  auto spots = [&](const std::string& group, const std::string& name,
                   const std::vector<Placement>& items) {
    Json list = Json::array();
    for (std::size_t i = 0; i < items.size(); ++i)
      list.push_back(Object(name + std::to_string(i), items[i].position, {0, items[i].yaw, 0}));
    objects.push_back(Group(group, list));
  };
  spots("AmmoBoxSpots", "AmmoSpot", layout.ammoBoxes);
  // The spawner that keeps a box on every spot stands beside the spots' group, not on it, so
  // that the group stays one spot a line.
  Json ammoSpots = Json::array();
  for (std::size_t i = 0; i < layout.ammoBoxes.size(); ++i)
    ammoSpots.push_back("AmmoBoxSpots/AmmoSpot" + std::to_string(i));
  Json ammoSpawner = Object("AmmoBoxesSpawner", {});
  ammoSpawner["components"] = Json::array({{{"type", "AmmoBoxesSpawner"},
                                            {"_spawnPoints", ammoSpots},
                                            {"_prefab", "game/prefabs/AmmoBox.prefab.json"}}});
  objects.push_back(ammoSpawner);

  auto placed = [&](const std::string& group, const std::string& kind,
                    const std::vector<Placement>& items, auto fallback) {
    Json list = Json::array();
    for (std::size_t i = 0; i < items.size(); ++i)
      list.push_back(b.Placed(kind, kind + std::to_string(i), items[i],
                              fallback(kind + std::to_string(i), items[i])));
    objects.push_back(Group(group, list));
  };
  const std::string wall = snowy ? "wall_snow" : "wall";
  placed("Buildings", "building", layout.buildings, [&](const std::string& n, const Placement& p) {
    return b.Box(n, p.position, p.yaw, p.size, wall, "Environment", "Concrete");
  });
  // Small buildings and props stand apart so that the graphics setting can hide them.
  placed("SmallBuildings", "smallBuilding", layout.smallBuildings,
         [&](const std::string& n, const Placement& p) {
           return b.Box(n, p.position, p.yaw, p.size, "wood", "Environment", "Environment");
         });
  placed("Props", "prop", layout.props, [&](const std::string& n, const Placement& p) {
    return b.Box(n, p.position, p.yaw, Vector3{1.2f, 1.0f, 1.2f} * p.size.x, "wood", "Environment",
                 "Environment");
  });
  placed("ExplosiveBarrels", "barrel", layout.barrels,
         [&](const std::string& n, const Placement& p) {
           return b.Box(n, p.position, p.yaw, {0.7f, 1.0f, 0.7f}, "barrel", "Environment",
                        "ExplosiveBarrel");
         });
  placed("GasTanks", "gasTank", layout.gasTanks, [&](const std::string& n, const Placement& p) {
    return b.Box(n, p.position, p.yaw, {1.0f, 1.6f, 1.0f}, "gas", "Environment", "GasTank");
  });
  placed("Trees", "tree", layout.trees, [&](const std::string& n, const Placement& p) {
    return b.Box(n, p.position, p.yaw, Vector3{0.5f, 7.0f, 0.5f} * p.size.x,
                 snowy ? "pine_snow" : "pine", "Environment", "Environment");
  });
  placed("Rocks", "rock", layout.rocks, [&](const std::string& n, const Placement& p) {
    return b.Box(n, p.position, p.yaw, Vector3{1.6f, 1.1f, 1.4f} * p.size.x, "rock", "Environment",
                 "Concrete");
  });

  // The player's input state, fed by the keyboard, mouse and pads through the action map; the
  // touch controls keep their scheme when a pad connects.
  Json input = Object("PlayerInput", {});
  input["components"] = Json::array({{{"type", "PlayerInput"},
                                      {"actions", "input/PlayerInputActions.json"},
                                      {"neverAutoSwitchControlSchemes", true}},
                                     {{"type", "HolvaneInputs"}}});
  objects.push_back(input);

  Json bounds = Json::array(
      {Object("BottomLeft", layout.boundsBottomLeft), Object("TopRight", layout.boundsTopRight)});
  Json mapBounds = Group("MapBounds", bounds);
  mapBounds["components"] = Json::array({{{"type", "MiniMapBounds"},
                                          {"topRight", "MapBounds/TopRight"},
                                          {"bottomLeft", "MapBounds/BottomLeft"}}});
  objects.push_back(mapBounds);

  // The match of this map: the player's template, the preview camera it turns off, the two
  // teams' bot spawners, the bullet pool and the graphics hook over the terrain and the small
  // buildings.
  Json manager = Object("MatchManager", {});
  manager["components"] = Json::array(
      {{{"type", "MatchManager"},
        {"_playerPrefab", "game/prefabs/Player.prefab.json"},
        {"_previewCamera", "PreviewCamera"},
        {"Terrain", "Terrain"},
        {"_botSpawners",
         Json::array({{{"_prefab", "game/prefabs/BotBlue.prefab.json"}, {"_isBlue", true}},
                      {{"_prefab", "game/prefabs/BotRed.prefab.json"}, {"_isBlue", false}}})},
        {"_bulletsPool", {{"_prefab", "game/prefabs/Bullet.prefab.json"}, {"_count", 30}}},
        {"_optimization",
         {{"_terrain", "Terrain"}, {"_environment", Json::array({"SmallBuildings"})}}}}});
  objects.push_back(manager);

  return {{"name", layout.recipe.name}, {"objects", objects}};
}

// Builds the outer text by hand around dump(), so that a change to one tree or spot touches one
// line. Just the scene's name and objects are written, and both keys have to be present.
std::string MapScene::Write(const Json& scene) {
  std::string out = "{\n  \"name\": " + scene["name"].dump() + ",\n  \"objects\": [\n";
  const Json& objects = scene["objects"];
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const Json& o = objects[i];
    // Groups keep one child a line; everything else is one line.
    if (o.contains("children") && o["children"].size() > 1 && !o.contains("components")) {
      // Dumps a copy of the group without its children, cuts off the closing brace and continues
      // the same object with a hand-written children array, which is closed together with the
      // object after the last child.
      Json head = o;
      head.erase("children");
      std::string text = head.dump();
      text.pop_back();
      out += "    " + text + ", \"children\": [\n";
      for (std::size_t k = 0; k < o["children"].size(); ++k)
        out += "      " + o["children"][k].dump() + (k + 1 < o["children"].size() ? ",\n" : "\n");
      out += "    ]}";
    } else {
      // Objects with components and groups of at most one child end up here, with any children
      // inside the one line.
      out += "    " + o.dump();
    }
    // No comma follows the last object, since JSON doesn't allow one there.
    out += i + 1 < objects.size() ? ",\n" : "\n";
  }
  return out + "  ]\n}\n";
}
