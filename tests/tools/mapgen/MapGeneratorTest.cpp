/*
 * Generates the two maps from their recipes and checks them from three sides: the layout and
 * terrain keep the rules a match depends on, a second run gives the same result, and the files
 * written from them equal the ones in the assets folder. The first two checks stay in memory and
 * run once per recipe; the last goes through MapWriter into a temporary folder.
 */
#include <gtest/gtest.h>

#include "MapGenerator.h"

// Names the map in test output instead of dumping its bytes.
void PrintTo(const MapRecipe& recipe, std::ostream* os) {
  *os << recipe.name;
}

namespace {

class Maps : public ::testing::TestWithParam<MapRecipe> {};

TEST_P(Maps, LayoutHoldsWhatAMatchNeeds) {
  const auto [terrain, layout] = MapGenerator::Generate(GetParam());
  // Fatal, because front() and back() below need a point to exist.
  ASSERT_EQ(layout.points.size(), 5u);
  EXPECT_EQ(layout.points.front().owner, 1) << "A starts blue";
  EXPECT_EQ(layout.points.back().owner, 2) << "E starts red";
  // The points between the two ends, indices 1 to 3 of 5, start with owner 0. Writing i + 1 < size
  // avoids subtracting from an unsigned size.
  for (std::size_t i = 1; i + 1 < layout.points.size(); ++i)
    EXPECT_EQ(layout.points[i].owner, 0);
  for (const auto& point : layout.points) {
    EXPECT_GE(point.spawns.size(), 16u) << point.letter;
    for (const auto& spawn : point.spawns) {
      const engine::Vector3 offset = spawn.position - point.center;
      // Distance on the ground only: the Vector2 takes x and z, so a spawn's height on a slope
      // does not count against the radius.
      EXPECT_LT(engine::Vector2(offset.x, offset.z).magnitude(), point.radius) << point.letter;
      EXPECT_NEAR(spawn.position.y, terrain.Sample(spawn.position.x, spawn.position.z), 0.01f);
    }
    // Measured to the building's position, not to its walls.
    for (const auto& b : layout.buildings) {
      const engine::Vector3 d = b.position - point.center;
      EXPECT_GT(engine::Vector2(d.x, d.z).magnitude(), point.radius)
          << "a building inside zone " << point.letter;
    }
  }
  for (const char* kind : {"Jeep", "Tank", "Helicopter"})
    for (bool blue : {true, false})
      EXPECT_TRUE(
          std::any_of(layout.vehicles.begin(), layout.vehicles.end(),
                      [&](const VehicleSpot& v) { return v.kind == kind && v.blue == blue; }))
          << kind << (blue ? " blue" : " red");
  EXPECT_GE(layout.buildings.size(), 30u);
  EXPECT_GE(layout.ammoBoxes.size(), 5u);
  EXPECT_FALSE(layout.barrels.empty());
  EXPECT_FALSE(layout.gasTanks.empty());
  EXPECT_LT(terrain.MaxHeight(), GetParam().heightScale) << "the heightmap would clip";
}

TEST_P(Maps, SameSettingsSameMap) {
  const auto a = MapGenerator::Generate(GetParam());
  const auto b = MapGenerator::Generate(GetParam());
  // Layouts are compared whole through their JSON text, the terrains by one sample.
  EXPECT_EQ(a.layout.ToJson().dump(), b.layout.ToJson().dump());
  EXPECT_EQ(a.terrain.Sample(123.4f, 321.0f), b.terrain.Sample(123.4f, 321.0f));
}

INSTANTIATE_TEST_SUITE_P(Both, Maps, ::testing::Values(MapRecipe::Map1(), MapRecipe::Map2()),
                         [](const auto& tc) { return tc.param.name; });

}  // namespace

#include "MapWriter.h"
#include "engine/core/JsonFile.h"
#include "support/TempDir.h"

namespace {

// The committed maps are what the generator makes now: a change to the generator must come
// with its regenerated maps (run `mapgen --out assets --catalog tools/mapgen/catalog.json`).
TEST(CommittedMaps, MatchTheGenerator) {
  const std::filesystem::path assets = FLAGFALL_ASSETS_DIR;
  const engine::Json catalog =
      engine::JsonFile::Read(assets.parent_path() / "tools" / "mapgen" / "catalog.json");
  TempDir out;
  for (const MapRecipe& recipe : {MapRecipe::Map1(), MapRecipe::Map2()}) {
    MapWriter::Write(recipe, out.path(), catalog);
    // Folders under maps keep the recipe's spelling while the scene file is in lower case: Map1
    // gives maps/Map1 but scenes/map1.scene.json.
    std::string scene = recipe.name;
    for (auto& c : scene)
      c = char(std::tolower(c));
    for (const std::string& file :
         {"maps/" + recipe.name + "/layout.json", "maps/" + recipe.name + "/heightmap.png",
          "maps/" + recipe.name + "/picture.png", "scenes/" + scene + ".scene.json"})
      EXPECT_EQ(engine::JsonFile::ReadText(out.path() / file),
                engine::JsonFile::ReadText(assets / file))
          << file << " is stale";
  }
}

}  // namespace
