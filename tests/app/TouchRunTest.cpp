// The game played on a touch screen through the executable: the playtester with --touch plays
// a match through the on-screen controls alone, and an input script's fingers walk, turn and
// fire the player.
#include <gtest/gtest.h>

#include <string>

#include "support/FlagfallProcess.h"
#include "support/TempDir.h"

namespace {

// Headless runs use a 1280x720 screen: the canvas is two thirds of its 1920x1080 reference.
constexpr const char* kStickCentre = "[171, 224]";
// The y axis grows upward: 330 is 106 pixels above the centre, or 159 units on the reference
// canvas.
constexpr const char* kStickPushedUp = "[171, 330]";
constexpr const char* kFireButton = "[1136, 197]";

// Plays a script on a fresh data folder and returns the run's summary. The run ends at 7 game
// seconds, so events have to come before that. A bad status doesn't stop the helper, so callers
// check that they got an object.
Json RunScript(const std::string& script) {
  TempDir dir;
  const auto file = dir.Write("touch.json", script);
  const Outcome run =
      Flagfall(dir, {"--headless", "--touch", "--input-script", file.string(), "--max-game-seconds",
                     "7", "--summary", "--data-dir", (dir.path() / "data").string()});
  EXPECT_EQ(run.status, 0) << run.err;
  return Summary(run);
}

// Deploys by tapping: the map's button, then deploy.
std::string Deploy() {
  // The array is left open: callers append events that begin with a comma and then close the
  // bracket themselves.
  return R"([{"t": 0.5, "click": "Map1Button"}, {"t": 2.0, "click": "DeployButton"})";
}

TEST(TouchRun, ThePlaytesterPlaysAMatchThroughTheOnScreenControls) {
  for (const char* map : {"1", "2"}) {
    SCOPED_TRACE(std::string("map ") + map);
    TempDir dir;
    const Outcome run =
        Flagfall(dir, {"--headless", "--touch", "--autoplay", "--map", map, "--max-game-seconds",
                       "300", "--summary", "--data-dir", (dir.path() / "data").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const Json summary = Summary(run);
    ASSERT_TRUE(summary.is_object()) << run.out;
    EXPECT_GE(summary["touches"].get<int>(), 100);
    EXPECT_GE(summary["player"]["distanceWalked"].get<double>(), 100);
    EXPECT_GE(summary["playerShots"].get<int>(), 50);
    ExpectPlayedThroughTheScreens(summary);
  }
}

TEST(TouchRun, TheStickWalksAndASecondFingerTurnsTheViewRight) {
  std::string script = Deploy();
  // Events are written finger by finger, not by time: the stick's release at 6.1 stands before the
  // second finger's landing at 3.5. Touch 0 holds the stick up for three seconds while touch 1
  // drags.
  script += std::string(R"(, {"t": 3.0, "touch": 0, "phase": "began", "position": )") +
            kStickCentre + R"(}, {"t": 3.1, "touch": 0, "phase": "moved", "position": )" +
            kStickPushedUp + R"(}, {"t": 6.1, "touch": 0, "phase": "ended", "position": )" +
            kStickPushedUp +
            R"(}, {"t": 3.5, "touch": 1, "phase": "began", "position": [600, 430]})";
  // Ten moves of 30 pixels, from 630 at 3.6 seconds to 900 at 4.5. The height stays at 430, so the
  // drag is purely sideways, and the finger lifts where the last move left it.
  for (int i = 1; i <= 10; ++i)
    script += R"(, {"t": )" + std::to_string(3.5 + 0.1 * i) +
              R"(, "touch": 1, "phase": "moved", "position": [)" + std::to_string(600 + 30 * i) +
              ", 430]}";
  script += R"(, {"t": 4.7, "touch": 1, "phase": "ended", "position": [900, 430]}])";
  const Json summary = RunScript(script);
  ASSERT_TRUE(summary.is_object());
  EXPECT_GE(summary["touches"].get<int>(), 4) << "two taps on screens and two fingers";
  EXPECT_GE(summary["player"]["distanceWalked"].get<double>(), 10);
  EXPECT_GE(summary["player"]["yawTurned"].get<double>(), 45);
}

TEST(TouchRun, HoldingTheFireButtonFires) {
  // One touch held for two seconds without moving must give at least five shots, so firing has to
  // repeat while the button is held.
  const Json summary = RunScript(
      Deploy() + R"(, {"t": 3.0, "touch": 0, "phase": "began", "position": )" + kFireButton +
      R"(}, {"t": 5.0, "touch": 0, "phase": "ended", "position": )" + kFireButton + "}]");
  ASSERT_TRUE(summary.is_object());
  EXPECT_GE(summary["playerShots"].get<int>(), 5);
}

}  // namespace
