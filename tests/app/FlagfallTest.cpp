// The flagfall executable run headless with a data folder of its own: its command line, its
// exit statuses, the summary of an unattended match and the replay of one seed.
#include <gtest/gtest.h>

#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/FlagfallProcess.h"
#include "support/TempDir.h"

namespace {

// Runs the executable once for each row and compares its exit status and one piece of its text. In
// these rows status 2 goes with arguments that cannot be used, and status 1 with well-formed
// arguments naming a file the run could not use.
TEST(Flagfall, FlagsAndExitStatuses) {
  TempDir dir;
  const std::string data = (dir.path() / "data").string();
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* says;  // in the output for 0, in the errors otherwise
  };
  const Case cases[] = {
      {{"--version"}, 0, "flagfall "},
      {{"--help"}, 0, "usage: flagfall"},
      {{"--frames", "2"}, 0, ""},
      {{"--bogus"}, 2, "unknown option '--bogus'"},
      {{"--frames", "abc"}, 2, "--frames expects a number, got 'abc'"},
      {{"--frames", "-1"}, 2, "--frames must not be negative"},
      {{"--max-game-seconds", "-3"}, 2, "--max-game-seconds must not be negative"},
      {{"--seed", "12x"}, 2, "--seed expects a number, got '12x'"},
      {{"--bots", "1e3"}, 2, "--bots expects a number"},
      {{"--map", "3"}, 2, "--map must be 1 or 2"},
      {{"--resolution", "640"}, 2, "--resolution expects WxH"},
      {{"--resolution", "0x480"}, 2, "between 1x1 and 16384x16384"},
      {{"--frames", "2", "--log-file", dir.path().string()}, 1, "cannot open log file"},
      {{"--frames", "2", "--scene", "scenes/none.scene.json"}, 1, "scenes/none.scene.json"},
      {{"--seed"}, 2, "--seed needs a value"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"--headless", "--data-dir", data};
    // The row's arguments go last so that the lone --seed really has nothing after it; in front,
    // it would be followed by --headless.
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::string line;
    for (const std::string& arg : c.args)
      line += " " + arg;
    SCOPED_TRACE("flagfall" + line);
    const Outcome run = Flagfall(dir, args);
    EXPECT_EQ(run.status, c.status) << run.err;
    const std::string& said = c.status == 0 ? run.out : run.err;
    EXPECT_NE(said.find(c.says), std::string::npos) << said;
    if (c.status == 2) {
      EXPECT_NE(run.err.find("usage: flagfall"), std::string::npos) << "the usage follows";
    }
  }
}

TEST(Flagfall, AnUnusableSceneNamesTheFileObjectComponentAndField) {
  TempDir dir;
  // The mass is text where a number is expected, on an object one level down, so the message has
  // to give the path of names from the root, Stack/Crate, and not just Crate.
  const auto scene = dir.Write("bad.scene.json", R"({"name": "Bad", "objects": [
    {"name": "Stack", "children": [{"name": "Crate", "components": [
      {"type": "Rigidbody", "_mass": "heavy"}]}]}]})");
  const Outcome run = Flagfall(dir, {"--headless", "--frames", "2", "--data-dir",
                                     (dir.path() / "data").string(), "--scene", scene.string()});
  EXPECT_EQ(run.status, 1);
  // Each part is looked for on its own, so the wording and order of the message may change.
  for (const std::string& part : {scene.string(), std::string("'Stack/Crate'"),
                                  std::string("'Rigidbody'"), std::string("'_mass'")})
    EXPECT_NE(run.err.find(part), std::string::npos) << part << " in " << run.err;
  EXPECT_EQ(run.err.find("Stopped after"), std::string::npos) << "nothing ran";
}

// The object at a path of names below `parent` in a scene file.
Json& At(Json& parent, std::initializer_list<const char*> path) {
  // Goes down one level for each name. The non-const lookup adds a missing children key as null,
  // which iterates as empty, so that case too ends in the exception below.
  Json* at = &parent;
  for (const char* name : path) {
    Json* next = nullptr;
    for (Json& child : (*at)["children"])
      if (child["name"] == name) next = &child;
    // Throwing makes a renamed object in the boot scene fail the test by its name, instead of
    // letting an edit go nowhere.
    if (!next) throw std::runtime_error(std::string("the boot scene has no ") + name);
    at = next;
  }
  return *at;
}

// A boot scene the game cannot start ends the run at once with the reason, and a failure
// status, rather than running on with no state.
TEST(Flagfall, ABootSceneTheGameCannotStartEndsTheRunWithStatusOne) {
  struct Case {
    const char* what;
    void (*edit)(Json& root);
    const char* says;
  };
  const Case cases[] = {
      {"two states with one id",
       [](Json& root) {
         // Loading takes id 1, which Menu already has, so the message speaks of two states Menu.
         At(root, {"States", "Loading"})["components"][0]["id"] = 1;
       },
       "Game start-up stopped: two game states Menu"},
      {"a state joining a missing state",
       [](Json& root) {
         Json& states = At(root, {"States"})["children"];
         // The index relies on the order of the states in the boot scene: a state inserted before
         // Win would be the one removed here.
         states.erase(states.begin() + 4);  // Win
         // Looked up after the erase, since erasing shifts the later elements of the array and
         // could leave an earlier reference on another state.
         Json& menu = At(root, {"States", "Menu"})["components"][0];
         menu["useAdditionalStates"] = true;
         // Menu now asks for id 4, the state just erased, and start-up has to notice the gap.
         menu["additionalStatesInTheEnd"] = Json::array({4});
       },
       "game state Menu joins Win, which does not exist"},
      {"two screens of one class",
       [](Json& root) {
         // Retyping the component of the Lose screen gives a second WinUIScreen beside the
         // existing one.
         At(root, {"UI", "LoseUIScreen"})["components"][0]["type"] = "WinUIScreen";
       },
       "Screen manager not started: two screens of class WinUIScreen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    // Parsed afresh for each case, so one edit cannot leak into the next.
    Json scene =
        Json::parse(ReadAll(std::filesystem::path(FLAGFALL_ASSETS_DIR) / "scenes/boot.scene.json"));
    c.edit(scene["objects"][0]);
    const auto file = dir.Write("boot.scene.json", scene.dump());
    const Outcome run = Flagfall(dir, {"--headless", "--frames", "30", "--data-dir",
                                       (dir.path() / "data").string(), "--scene", file.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("Stopped after"), std::string::npos) << "nothing ran on";
  }
}

TEST(Flagfall, TheLogFileHoldsTheRun) {
  TempDir dir;
  const auto log = dir.path() / "run.log";
  const Outcome run = Flagfall(dir, {"--headless", "--frames", "30", "--data-dir",
                                     (dir.path() / "data").string(), "--log-file", log.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(ReadAll(log).find("Stopped after 30 frames"), std::string::npos) << ReadAll(log);
}

// The arguments of a short unattended match on map 1: few bots, the first kill wins.
std::vector<std::string> ShortMatch(const TempDir& dir, const std::string& seed) {
  // Words are split on white space, so the data folder is added separately below: a path with a
  // space in it stays one argument.
  std::istringstream words(
      "--headless --autoplay --summary --map 1 --bots 4 --victory-score 10 "
      "--max-game-seconds 300 --seed " +
      seed);
  std::vector<std::string> args{std::istream_iterator<std::string>(words), {}};
  args.insert(args.end(), {"--data-dir", (dir.path() / "data").string()});
  return args;
}

TEST(Flagfall, AnUnattendedMatchEndsWithASummaryOfEveryField) {
  TempDir dir;
  const Outcome run = Flagfall(dir, ShortMatch(dir, "5"));
  ASSERT_EQ(run.status, 0) << run.err;
  const Json summary = Summary(run);
  ASSERT_TRUE(summary.is_object()) << run.out;

  // The fields of today by name and kind; a summary may gain fields, never lose or rename one.
  using Kind = bool (Json::*)() const noexcept;
  // The kinds are pointers to Json's own type tests. The number test also accepts integers, so a
  // gameSeconds of 12 passes as well as 12.5, while the whole test refuses 12.5 and even 12.0.
  const Kind text = &Json::is_string, whole = &Json::is_number_integer, number = &Json::is_number,
             object = &Json::is_object, flag = &Json::is_boolean, list = &Json::is_array;
  struct Field {
    const char* within;  // null: at the top
    const char* name;
    Kind kind;
  };
  // An object's row has to come before the rows within it: the fatal check that settings exists
  // guards the lookup of settings for assaultMode, as indexing a const Json by a missing key is
  // undefined.
  const Field fields[] = {
      {nullptr, "result", text},
      {nullptr, "map", whole},
      {nullptr, "seed", whole},
      {nullptr, "gameSeconds", number},
      {nullptr, "frames", whole},
      {nullptr, "wallSeconds", number},
      {nullptr, "cpuSeconds", number},
      {nullptr, "settings", object},
      {"settings", "assaultMode", flag},
      {"settings", "noVehicles", flag},
      {"settings", "victoryScore", whole},
      {"settings", "botsCount", whole},
      {"settings", "botTeamBalance", number},
      {"settings", "spawnTime", whole},
      {nullptr, "blueBotsAtStart", whole},
      {nullptr, "redBotsAtStart", whole},
      {nullptr, "blueTeamKills", whole},
      {nullptr, "redTeamKills", whole},
      {nullptr, "controlPoints", object},
      {"controlPoints", "blue", whole},
      {"controlPoints", "red", whole},
      {"controlPoints", "white", whole},
      {nullptr, "ownerChanges", whole},
      {nullptr, "playerDeaths", whole},
      {nullptr, "bulletsFired", whole},
      {nullptr, "peakRssMb", number},
      {nullptr, "player", object},
      {"player", "distanceWalked", number},
      {"player", "jumps", whole},
      {"player", "weaponSwitches", whole},
      {"player", "ammoPickedUp", whole},
      {"player", "position", list},
      {"player", "slot", whole},
      {nullptr, "menuClicks", whole},
      {nullptr, "states", list},
      {nullptr, "deployClicks", whole},
      {nullptr, "playerKills", whole},
      {nullptr, "playerShots", whole},
      {nullptr, "grenadesThrown", whole},
      {nullptr, "explosions", whole},
      {nullptr, "propsExploded", whole},
      {nullptr, "shotsByWeapon", object},
  };
  for (const Field& field : fields) {
    const Json& parent = field.within ? summary[field.within] : summary;
    ASSERT_TRUE(parent.contains(field.name)) << field.name << " in " << summary.dump();
    EXPECT_TRUE((parent[field.name].*field.kind)())
        << field.name << " is " << parent[field.name].type_name();
  }
  const Json& settings = summary["settings"];

  // What the run was asked for, and a match played to its end.
  EXPECT_EQ(summary["map"], 1);
  EXPECT_EQ(summary["seed"], 5);
  EXPECT_EQ(settings["botsCount"], 4);
  EXPECT_EQ(settings["victoryScore"], 10) << "the menu's lowest";
  EXPECT_GT(summary["frames"].get<long>(), 0);
  EXPECT_GT(summary["gameSeconds"].get<double>(), 0);
  // The limit asked for is 300 seconds; the small excess leaves room for the frame that crosses
  // it.
  EXPECT_LE(summary["gameSeconds"].get<double>(), 300.1);
  EXPECT_GT(summary["blueBotsAtStart"].get<int>(), 0);
  EXPECT_GT(summary["redBotsAtStart"].get<int>(), 0);
  const Json& points = summary["controlPoints"];
  // Each control point counts under one colour, so the three add up to the five of map 1, for
  // example 3 + 1 + 1.
  EXPECT_EQ(points["blue"].get<int>() + points["red"].get<int>() + points["white"].get<int>(), 5);
  const std::string result = summary["result"];
  // Fatal, because the check below takes anything but Win as Lose.
  ASSERT_TRUE(result == "Win" || result == "Lose") << summary.dump();
  // Either a kill or holding all five points is enough: a Win with no blue kills passes only if
  // blue has 5 points.
  if (result == "Win")
    EXPECT_TRUE(summary["blueTeamKills"].get<int>() >= 1 || points["blue"] == 5);
  else
    EXPECT_TRUE(summary["redTeamKills"].get<int>() >= 1 || points["red"] == 5);
  EXPECT_GT(summary["bulletsFired"].get<long>(), 0) << "a kill takes shots";
  EXPECT_GE(summary["menuClicks"].get<int>(), 1) << "the map was started from the menu";
  EXPECT_EQ(summary["player"]["position"].size(), 3u);
  ExpectPlayedThroughTheScreens(summary);
}

// The same seed plays the same match: two runs, each with a fresh data folder, give the same
// summary but for what the machine measures.
TEST(Flagfall, OneSeedPlaysTheSameMatchTwice) {
  const auto played = [](const char* seed) {
    TempDir dir;
    const Outcome run = Flagfall(dir, ShortMatch(dir, seed));
    // Not an ASSERT, which returns void and so cannot be used in a lambda that returns Json.
    EXPECT_EQ(run.status, 0) << run.err;
    Json summary = Summary(run);
    if (!summary.is_object()) return Json();
    // The render key is not among the fields checked in the test above; erasing an absent key does
    // nothing, so a summary may have it or not.
    for (const char* measured : {"wallSeconds", "cpuSeconds", "peakRssMb", "render"})
      summary.erase(measured);
    return summary;
  };
  const Json first = played("11"), second = played("11");
  // Two runs without a summary would both give null and compare equal, so the first must be an
  // object; a null second then fails the comparison.
  ASSERT_TRUE(first.is_object());
  EXPECT_EQ(first, second) << "first:  " << first.dump() << "\nsecond: " << second.dump();
  // Keeps two equal summaries of runs that never played a frame from passing.
  EXPECT_GT(first["frames"].get<long>(), 0);
}

}  // namespace
