// The game played as a person plays it, through the executable: the playtester alone on each
// map takes points from the menu on and keeps the setup it chose; an input script walks and
// sprints the player; a recorded session replays to the same match; at the firing range the
// playtester shows off every gun and sets off the props.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/KeyValueStore.h"
#include "support/FlagfallProcess.h"
#include "support/TempDir.h"

namespace {

// The record kept under "saveKey" in a data folder.
Json Saved(const std::filesystem::path& data) {
  const engine::KeyValueStore store(data / "prefs.db");
  return Json::parse(store.GetString("saveKey").value_or("null"));
}

TEST(PlayerRun, ThePlaytesterAloneTakesPointsAndTheMenuSavesItsSetup) {
  for (const char* map : {"1", "2"}) {
    SCOPED_TRACE(std::string("map ") + map);
    TempDir dir;
    const auto data = dir.path() / "data";
    const Outcome run =
        Flagfall(dir, {"--headless", "--autoplay", "--map", map, "--bots", "0",
                       "--max-game-seconds", "240", "--summary", "--data-dir", data.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const Json summary = Summary(run);
    ASSERT_TRUE(summary.is_object()) << run.out;
    EXPECT_GE(summary["player"]["distanceWalked"].get<double>(), 100);
    EXPECT_GE(summary["controlPoints"]["blue"].get<int>(), 2) << "a point taken alone";
    EXPECT_GE(summary["ownerChanges"].get<int>(), 1);
    EXPECT_GE(summary["menuClicks"].get<int>(), 1);
    EXPECT_EQ(summary["settings"]["botsCount"], 0);
    ExpectPlayedThroughTheScreens(summary);
    const Json saved = Saved(data);
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved["LoadLevelSettings"]["botsCount"], 0) << "the map button saved the setup";
  }
}

// The settings from the pause panel of a match, pressed through an input script: small
// buildings off and applied are in the record the next start reads, whose settings panel then
// shows them off (a press turns them back on).
TEST(PlayerRun, SmallBuildingsTurnedOffInTheSettingsStayOffAtTheNextStart) {
  TempDir dir;
  const auto data = dir.path() / "data";
  std::filesystem::create_directories(data);
  engine::KeyValueStore(data / "prefs.db")
      .SetString("saveKey", R"({"GameSettings":{"SmallBuildings":true}})");
  const auto script = dir.Write("settings.json", R"([
    {"t": 0.5, "click": "Map1Button"}, {"t": 1.5, "click": "DeployButton"},
    {"t": 2.0, "action": "Esc", "value": 1}, {"t": 2.1, "action": "Esc", "value": 0},
    {"t": 2.5, "click": "PauseSettingsButton"}, {"t": 3.0, "click": "SmallBuildingsToggle"},
    {"t": 3.5, "click": "SettingsApplyButton"}])");
  const auto start = [&] {
    const Outcome run = Flagfall(dir, {"--headless", "--input-script", script.string(),
                                       "--max-game-seconds", "4", "--data-dir", data.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    return Saved(data)["GameSettings"]["SmallBuildings"];
  };
  EXPECT_EQ(start(), false);
  EXPECT_EQ(start(), true) << "the second start showed them off";
}

// Deploys on map 1 and holds the stick forward for three seconds, sprinting or not.
std::string Walk(bool sprint) {
  std::string script = R"([{"t": 0.5, "click": "Map1Button"}, {"t": 2.0, "click": "DeployButton"},
    {"t": 3.0, "action": "Move", "value": [0, 1]}, {"t": 6.0, "action": "Move", "value": [0, 0]})";
  if (sprint)
    script += R"(, {"t": 3.0, "action": "Sprint", "value": 1},
      {"t": 6.0, "action": "Sprint", "value": 0})";
  return script + "]";
}

double Walked(bool sprint) {
  TempDir dir;
  const auto script = dir.Write("walk.json", Walk(sprint));
  const Outcome run =
      Flagfall(dir, {"--headless", "--input-script", script.string(), "--max-game-seconds", "7",
                     "--summary", "--data-dir", (dir.path() / "data").string()});
  EXPECT_EQ(run.status, 0) << run.err;
  const Json summary = Summary(run);
  EXPECT_EQ(summary["menuClicks"], 1);
  return summary["player"]["distanceWalked"].get<double>();
}

TEST(PlayerRun, AnInputScriptWalksThePlayerAndSprintingTakesItFarther) {
  const double walked = Walked(false), sprinted = Walked(true);
  EXPECT_GE(walked, 10);
  EXPECT_GT(sprinted, walked * 1.3);
}

TEST(PlayerRun, AScriptsClickOnAnElementThatIsNotThereStopsTheRunNamingIt) {
  TempDir dir;
  const auto script = dir.Write("click.json", R"([{"t": 0.5, "click": "Map3Button"}])");
  const Outcome run =
      Flagfall(dir, {"--headless", "--input-script", script.string(), "--max-game-seconds", "2",
                     "--data-dir", (dir.path() / "data").string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("'Map3Button'"), std::string::npos) << run.err;
}

// A session (here a scripted one: it takes the same input paths as a person's) is recorded as a
// demo keyed by frame; played back headless with the same seed it gives the same match.
TEST(PlayerRun, ARecordedSessionReplaysToTheSameSummary) {
  TempDir dir;
  const auto script = dir.Write("session.json", R"([
    {"t": 0.5, "click": "Map2Button"}, {"t": 2.0, "click": "DeployButton"},
    {"t": 3.0, "action": "Move", "value": [0, 1]}, {"t": 3.0, "action": "Sprint", "value": 1},
    {"t": 4.0, "action": "Look", "value": [3, 0]}, {"t": 4.5, "action": "Look", "value": [0, 0]},
    {"t": 4.5, "action": "Move", "value": [0, 0]},
    {"t": 5.0, "action": "Jump", "value": 1}, {"t": 5.2, "action": "Jump", "value": 0},
    {"t": 5.5, "action": "Move", "value": [0.5, 1]},
    {"t": 6.0, "action": "Alpha1", "value": 1}, {"t": 6.05, "action": "Alpha1", "value": 0},
    {"t": 7.0, "focus": false}, {"t": 8.0, "focus": true},
    {"t": 12.0, "action": "Move", "value": [0, 0]}, {"t": 12.0, "action": "Sprint", "value": 0}])");
  const auto demo = dir.path() / "demo.json";
  const auto play = [&](const std::filesystem::path& input, const char* data,
                        std::vector<std::string> extra) {
    std::vector<std::string> args{"--headless",
                                  "--input-script",
                                  input.string(),
                                  "--seed",
                                  "4",
                                  "--max-game-seconds",
                                  "20",
                                  "--summary",
                                  "--data-dir",
                                  (dir.path() / data).string()};
    args.insert(args.end(), extra.begin(), extra.end());
    const Outcome run = Flagfall(dir, args);
    EXPECT_EQ(run.status, 0) << run.err;
    Json summary = Summary(run);
    for (const char* measured : {"wallSeconds", "cpuSeconds", "peakRssMb", "render"})
      summary.erase(measured);
    return summary;
  };
  const Json played = play(script, "played", {"--record-input", demo.string()});
  ASSERT_TRUE(std::filesystem::exists(demo));
  const Json replayed = play(demo, "replayed", {});
  EXPECT_EQ(played, replayed) << "played:   " << played.dump() << "\nreplayed: " << replayed.dump();
  EXPECT_EQ(played["player"]["weaponSwitches"], 1);
  EXPECT_EQ(played["player"]["jumps"], 1);
  EXPECT_GT(played["player"]["distanceWalked"].get<double>(), 20);
}

TEST(PlayerRun, AtTheFiringRangeThePlaytesterFiresEveryGunAndSetsOffTheProps) {
  TempDir dir;
  const Outcome run = Flagfall(
      dir, {"--headless", "--autoplay", "--scene", "scenes/range.scene.json", "--max-game-seconds",
            "120", "--summary", "--data-dir", (dir.path() / "data").string()});
  ASSERT_EQ(run.status, 0) << run.err;
  const Json summary = Summary(run);
  ASSERT_TRUE(summary.is_object()) << run.out;
  const Json& shots = summary["shotsByWeapon"];
  for (int gun = 11; gun <= 17; ++gun)
    EXPECT_GT(shots.value(std::to_string(gun), 0), 0) << "gun " << gun << " in " << shots.dump();
  EXPECT_GE(summary["grenadesThrown"].get<int>(), 1);
  EXPECT_GE(summary["propsExploded"].get<int>(), 3) << "the barrel and both gas tanks";
  EXPECT_GE(summary["explosions"].get<int>(), summary["propsExploded"].get<int>());
  EXPECT_EQ(summary["playerDeaths"], 0) << "nothing went off too near";
}

}  // namespace
