/*
 * Runs the spawnchars program as a separate process on a small assets folder and checks its exit
 * code, its messages and what it leaves in the scene file. Map writes the input and presses one of
 * the tool's buttons, and Loaded then opens the result in a world with the game's types. The tests
 * compare the file byte for byte where it must be unchanged or restored, and through the loaded
 * objects where it must have changed. Nothing is shared between tests, since each builds its own
 * Map.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Source/Scripts/BattlefieldTypes.h"
#include "Source/Scripts/Map/SpawnCharacters.h"
#include "Source/Scripts/MatchTypes.h"
#include "engine/core/Image.h"
#include "engine/core/Json.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/terrain/TerrainModule.h"
#include "framework/FrameworkTypes.h"
#include "support/ProgramLauncher.h"
#include "support/TempDir.h"

namespace {

using engine::Json;

// Read in binary so that line ends count too. A file that cannot be opened gives an empty string.
std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// What one run left behind: its exit code, or -1 if it could not be started or did not exit
// normally, and its standard output and error merged in one text.
struct Outcome {
  int exitCode;
  std::string output;
};

// Goes through the shell by way of popen. The words are joined with plain spaces and no quoting,
// so paths and arguments must not contain spaces or characters the shell treats specially.
Outcome Spawnchars(const std::string& arguments) {
  std::string command;
  for (const std::string& word : ProgramCommand(SPAWNCHARS_EXE))
    command += word + " ";
  // popen passes on standard output only; without the redirection the messages on standard error
  // would be lost to the checks.
  command += arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {-1, "popen failed"};
  std::string output;
  char buffer[512];
  // Reads until the program closes its output, before pclose waits for it. A line longer than the
  // buffer arrives in pieces and is joined again.
  while (std::fgets(buffer, sizeof buffer, pipe))
    output += buffer;
  const int status = pclose(pipe);
  // pclose returns a wait status, not the exit code; WEXITSTATUS has a meaning only once WIFEXITED
  // holds.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// An assets folder with a marker template (with a part of its own) and a terrain 16 m square
// standing at y = 10 whose ground rises one metre per metre along x; a scene with the terrain,
// three points (the last one itself an instance of the marker) and a SpawnCharacters over
// them.
struct Map {
  // Must stay ahead of scene, whose initializer uses its path: members are initialized in the
  // order they are declared.
  TempDir assets;
  std::filesystem::path scene = assets.path() / "scenes" / "test.scene.json";

  Map() {
    assets.Write("prefabs/Marker.prefab.json",
                 R"({"name": "Marker", "children": [{"name": "Head"}]})");
    std::vector<std::uint16_t> samples;
    // 17 samples a side bound 16 cells, one per metre. A sample of 1000 stands for 1000 / 65535 *
    // 65.535 = 1 m, so the height equals x; the largest, 16000, fits in 16 bits. x varies fastest,
    // row by row in z.
    for (int z = 0; z < 17; ++z)
      for (int x = 0; x < 17; ++x)
        samples.push_back(static_cast<std::uint16_t>(x * 1000));
    // Neither saving the image nor opening an ofstream is left to create its folder, so both
    // folders are made first.
    std::filesystem::create_directories(assets.path() / "maps");
    std::filesystem::create_directories(scene.parent_path());
    engine::Image::FromGray16(17, 17, samples).SaveGray16Png(assets.path() / "maps/ramp.png");
    Write(SceneJson());
  }

  // Returned as a fresh value, so that an error case can edit its copy. Those cases reach the
  // Spawner as objects[2], so the order of the objects matters. P1 at y = 40 and the others below
  // the ground give set-heights something to move both down and up.
  static Json SceneJson() {
    return Json::parse(R"({"name": "Test", "objects": [
      {"name": "Terrain", "transform": {"position": [0, 10, 0]},
       "components": [{"type": "Terrain", "_heightmap": "maps/ramp.png", "_size": [16, 16],
                       "_heightScale": 65.535}]},
      {"name": "Points", "children": [
        {"name": "P0", "transform": {"position": [2, 0, 3], "rotation": [0, 90, 0]}},
        {"name": "P1", "transform": {"position": [3.5, 40, 8]}},
        {"name": "P2", "prefab": "prefabs/Marker.prefab.json", "transform": {"position": [12, 1, 1]}}]},
      {"name": "Spawner", "components": [
        {"type": "SpawnCharacters", "_prefab": "prefabs/Marker.prefab.json",
         "_list": ["Points/P0", "Points/P1", "Points/P2"], "_terrain": "Terrain", "Spawned": []}]}]})");
  }

  // In the tool's own layout, so that a file it restores reads byte for byte the same.
  void Write(const Json& json) const { std::ofstream(scene) << json.dump(2) << '\n'; }

  // The button is passed as a bare word between the options; the scene and assets folder are
  // always this map's own.
  Outcome Press(const std::string& button, const std::string& object = "Spawner") const {
    return Spawnchars("--scene " + scene.string() + " --object " + object + " " + button +
                      " --assets-dir " + assets.path().string());
  }
};

// The scene file as the game loads it.
struct Loaded {
  std::unique_ptr<engine::World> world;

  // The types have to be registered before the scene loads, because the file names Terrain and
  // SpawnCharacters as components.
  explicit Loaded(const Map& map) {
    engine::World::Options options;
    options.assetsDir = map.assets.path();
    options.consoleLog = false;
    world = std::make_unique<engine::World>(options);
    engine::InstallTerrain(*world);
    Velmor::RegisterFrameworkTypes(*world);
    RegisterBattlefieldTypes(*world);
    RegisterMatchTypes(*world);
    world->LoadSceneNow(map.scene.string());
  }
  // Takes a path from the root, such as Points/P0, which must exist: the result is dereferenced
  // unchecked.
  engine::Transform& At(const std::string& path) const { return world->Find(path)->transform(); }
  SpawnCharacters& Tool() const { return *world->Find("Spawner")->GetComponent<SpawnCharacters>(); }
};

TEST(SpawnChars, SpawnWritesScaledInstancesUnderThePointsAndDestroyAllRestoresTheFile) {
  const Map map;
  const std::string original = Bytes(map.scene);

  const Outcome spawned = map.Press("spawn");
  ASSERT_EQ(spawned.exitCode, 0) << spawned.output;
  EXPECT_NE(spawned.output.find("spawned 3 objects"), std::string::npos) << spawned.output;
  {
    // Lives in its own block, so the world is gone before the tool runs on the file again.
    const Loaded scene(map);
    const SpawnCharacters& tool = scene.Tool();
    // Fatal, since the loop indexes the list by the same count.
    ASSERT_EQ(tool.Spawned.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      ASSERT_TRUE(tool.Spawned[i]);
      const engine::Transform& made = tool.Spawned[i]->transform();
      const engine::Transform& point = *tool.list()[i];
      // Each instance hangs under the point with the same index and shares its world position and
      // rotation, so P1's stays at y = 40: spawning does not drop it to the ground.
      EXPECT_EQ(made.parent(), &point);
      EXPECT_EQ(made.gameObject().name(), "Marker");
      EXPECT_NE(made.Find("Head"), nullptr) << "an instance of the template, with its parts";
      EXPECT_LT(engine::Vector3::Distance(made.position(), point.position()), 1e-4f);
      EXPECT_LT(engine::Quaternion::Angle(made.rotation(), point.rotation()), 0.01f);
      EXPECT_FLOAT_EQ(made.localScale().x, SpawnCharacters::kSpawnedScale);
      EXPECT_FLOAT_EQ(made.localScale().z, SpawnCharacters::kSpawnedScale);
    }
    // The point that is itself a marker keeps its own part ahead of what was spawned on it.
    EXPECT_EQ(scene.At("Points/P2").GetChild(0).gameObject().name(), "Head");
  }

  const Outcome destroyed = map.Press("destroy-all");
  ASSERT_EQ(destroyed.exitCode, 0) << destroyed.output;
  EXPECT_NE(destroyed.output.find("destroyed 3 objects"), std::string::npos) << destroyed.output;
  // Holds only because Map::Write uses the tool's own layout, an indent of two and a final
  // newline; any other formatting would differ after the round trip.
  EXPECT_EQ(Bytes(map.scene), original);
}

TEST(SpawnChars, SetHeightsPutsThePointsOnTheTerrainWhereverItStands) {
  const Map map;
  const Outcome first = map.Press("set-heights");
  ASSERT_EQ(first.exitCode, 0) << first.output;
  {
    const Loaded scene(map);
    // Ground height = the terrain's own y (10) + x.
    const struct {
      const char* point;
      // x and z stay as they were and y becomes 10 + x. P1 at x = 3.5 lies between two samples, so
      // its 13.5 also checks that heights are interpolated.
      engine::Vector3 expected;
    } cases[] = {
        {"Points/P0", {2, 12, 3}}, {"Points/P1", {3.5f, 13.5f, 8}}, {"Points/P2", {12, 22, 1}}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.point);
      EXPECT_LT(engine::Vector3::Distance(scene.At(c.point).position(), c.expected), 1e-3f);
    }
    EXPECT_NEAR(scene.At("Points/P0").eulerAngles().y, 90, 0.01f) << "only heights change";
  }
  // Points already on the ground: nothing to write.
  const std::string grounded = Bytes(map.scene);
  // The same press again finds the heights already right and must leave the bytes alone.
  const Outcome second = map.Press("set-heights");
  EXPECT_EQ(second.exitCode, 0) << second.output;
  EXPECT_NE(second.output.find("unchanged"), std::string::npos) << second.output;
  EXPECT_EQ(Bytes(map.scene), grounded);
}

TEST(SpawnChars, DestroyAllOnAnEmptyListChangesNothing) {
  const Map map;
  const std::string original = Bytes(map.scene);
  // Equal bytes alone would not reveal a file rewritten with the same content; the time stamp
  // does.
  const auto written = std::filesystem::last_write_time(map.scene);
  const Outcome outcome = map.Press("destroy-all");
  EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
  EXPECT_NE(outcome.output.find("destroyed 0 objects"), std::string::npos) << outcome.output;
  EXPECT_EQ(Bytes(map.scene), original);
  EXPECT_EQ(std::filesystem::last_write_time(map.scene), written) << "not even rewritten";
}

// Every failure names what was wrong and leaves the file exactly as it was.
TEST(SpawnChars, ErrorsLeaveTheFileUntouched) {
  // prepare changes the scene before the run under test, and null keeps the standard one. The
  // lambdas capture nothing, so they convert to plain function pointers. Expected exit codes are 1
  // for work that failed and 2 for an argument the tool does not know.
  const struct Case {
    const char* name;
    void (*prepare)(const Map&);
    const char* object;
    const char* button;
    int exitCode;
    const char* message;
  } cases[] = {
      {"no such object", nullptr, "Points/P9", "spawn", 1, "no object at path 'Points/P9'"},
      {"no component", nullptr, "Terrain", "spawn", 1,
       "object 'Terrain' has no SpawnCharacters component"},
      {"bad scene",
       [](const Map& m) {
         Json json = Map::SceneJson();
         json["objects"][2]["components"][0]["_prefab"] = "prefabs/Missing.prefab.json";
         m.Write(json);
       },
       "Spawner", "spawn", 1, "object 'Spawner', component 'SpawnCharacters', field '_prefab'"},
      {"no terrain",
       [](const Map& m) {
         Json json = Map::SceneJson();
         // Removes the field altogether, while the case after it keeps a list entry but sets it to
         // null.
         json["objects"][2]["components"][0].erase("_terrain");
         m.Write(json);
       },
       "Spawner", "set-heights", 1, "no terrain to sample (_terrain)"},
      {"a point not set",
       [](const Map& m) {
         Json json = Map::SceneJson();
         // The message counts from zero: index 1 is the second point, P1.
         json["objects"][2]["components"][0]["_list"][1] = nullptr;
         m.Write(json);
       },
       "Spawner", "spawn", 1, "point 1 of _list is not set"},
      {"spawned twice", [](const Map& m) { ASSERT_EQ(m.Press("spawn").exitCode, 0); }, "Spawner",
       "spawn", 1, "would share its path with another object"},
      {"unknown button", nullptr, "Spawner", "spawn-all", 2, "unknown argument 'spawn-all'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, so that one case's edits cannot reach the next.
    const Map map;
    if (c.prepare) c.prepare(map);
    // Taken after prepare, so in the "spawned twice" case it already holds the first run's
    // markers. The second run would put another Marker beside the one under the same point, and
    // the two would have the same path.
    const std::string before = Bytes(map.scene);
    const Outcome outcome = map.Press(c.button, c.object);
    EXPECT_EQ(outcome.exitCode, c.exitCode) << outcome.output;
    EXPECT_NE(outcome.output.find(c.message), std::string::npos) << outcome.output;
    EXPECT_EQ(Bytes(map.scene), before);
    // The scenes folder holds the scene file alone, so any other count means something was left
    // there.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(map.scene.parent_path()), {}), 1)
        << "no temporary file left behind";
  }

  // Calls the program directly, as no Map is needed: the scene path itself does not exist.
  const Outcome missing = Spawnchars("--scene /nonexistent/map.scene.json --object Spawner spawn");
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.output.find("/nonexistent/map.scene.json: no such scene file"),
            std::string::npos)
      << missing.output;
}

}  // namespace
