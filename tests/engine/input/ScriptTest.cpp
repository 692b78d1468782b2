/*
 * Replays JSON scripts through the input system with devices switched off and checks what the game
 * would notice: action values, touches, clicks, focus and the gyroscope. A test loads a script,
 * steps a known number of frames, and looks at the state right before and right after an entry
 * falls due. The last test also turns a parsed script back into JSON and parses that again before
 * it is replayed.
 */
#include "InputFixture.h"

#include "engine/core/LoadError.h"

using engine::TouchPhase;

namespace {

// Scripts drive headless runs: no SDL at all.
class ScriptTest : public InputTest {
 protected:
  ScriptTest() : InputTest({.devices = false}) {}
  // Goes through a real file in the test's assets, so reading is covered as well as parsing.
  void Load(const char* text) { system.LoadScript(w.assets.Write("script.json", text)); }
};

TEST_F(ScriptTest, TimelineDrivesActionsOverFrames) {
  // The two Fire1 entries share one time on purpose: both must be applied, in their order, and not
  // collapse into the last value.
  Load(R"([{"t": 0.1, "action": "Move", "value": [0, 1]},
           {"t": 0.2, "action": "Fire1", "value": 1}, {"t": 0.2, "action": "Fire1", "value": 0},
           {"t": 0.3, "action": "Move", "value": [0, 0]}])");
  auto* move = player->FindAction("Move");
  auto& fire = Record("Fire1");

  // Five steps of 1/60 s end at 0.083 s, short of the first entry at 0.1 s; the sixth reaches it.
  w.Frames(5);  // 0.083 s
  EXPECT_FALSE(move->isPressed());
  w.Frames(1);  // 0.1 s
  EXPECT_EQ(move->ReadVector2().y, 1);
  w.Frames(5);
  EXPECT_EQ(move->ReadVector2().y, 1) << "a value holds until the script changes it";
  EXPECT_TRUE(fire.empty());
  w.Frames(1);  // 0.2 s: press and release on one frame, both reported
  EXPECT_EQ(fire,
            (std::vector<Report>{{kStarted, {1, 0}}, {kPerformed, {1, 0}}, {kCanceled, {0, 0}}}));
  // Twelve frames have passed and the last entry is due at 0.3 s, the eighteenth, so six more
  // finish the script.
  EXPECT_FALSE(system.scriptFinished());
  w.Frames(6);
  EXPECT_FALSE(move->isPressed());
  EXPECT_TRUE(system.scriptFinished());
}

TEST_F(ScriptTest, ScriptRunsOnWhileTimeIsPaused) {
  Load(R"([{"frame": 3, "action": "Jump", "value": true}])");
  // Game time stands still from here, yet the frame count that the script is timed by goes on.
  w->SetTimeScale(0);
  w.Frames(2);
  EXPECT_FALSE(player->FindAction("Jump")->isPressed());
  w.Frames(1);
  EXPECT_TRUE(player->FindAction("Jump")->isPressed());
}

TEST_F(ScriptTest, ScriptedTouches) {
  Load(R"([{"frame": 1, "touch": 0, "phase": "began", "position": [10, 20]},
           {"frame": 2, "touch": 0, "phase": "moved", "position": [15, 20]},
           {"frame": 2, "touch": 1, "phase": "began", "position": [500, 20]},
           {"frame": 3, "touch": 0, "phase": "ended", "position": [15, 20]}])");
  w.Frames(1);
  ASSERT_EQ(system.touchCount(), 1);
  w.Frames(1);
  ASSERT_EQ(system.touchCount(), 2);
  EXPECT_EQ(system.activeTouches()[0].phase, TouchPhase::Moved);
  // From x 10 to x 15 is a delta of 5.
  EXPECT_EQ(system.activeTouches()[0].delta.x, 5);
  EXPECT_EQ(system.activeTouches()[1].touchId, 1);
  // Two frames, because a touch that ended in frame 3 is still listed in that frame. In frame 4 it
  // is gone and touch 1 moves up to index 0.
  w.Frames(2);
  ASSERT_EQ(system.touchCount(), 1);
  EXPECT_EQ(system.activeTouches()[0].touchId, 1);
}

TEST_F(ScriptTest, PlayerEnabledLaterGetsTheScriptedValue) {
  Load(R"([{"frame": 1, "action": "Move", "value": [1, 0]}])");
  // The entry falls due in frame 1 while the player is disabled. The value has to be kept by the
  // system and reach the action once the player is back, without another entry.
  player->SetEnabled(false);
  w.Frames(2);
  player->SetEnabled(true);
  w.Frames(1);
  EXPECT_EQ(player->FindAction("Move")->ReadVector2().x, 1);
}

}  // namespace

namespace {

// What the recorder of a session writes reads back as itself, and replays: clicks are handed to
// whoever presses the interface, focus entries leave and regain the focus, frame lengths are
// kept for the run to step by, a gyroscope's rate holds until the next such entry.
TEST_F(ScriptTest, ClicksFocusAndFrameLengthsRoundTripAndReplay) {
  const char* text = R"([{"frame": 1, "dt": 0.025}, {"frame": 1, "action": "Jump", "value": [1, 0]},
                         {"frame": 2, "click": "Map2Button"}, {"frame": 2, "dt": 0.0125},
                         {"frame": 3, "focus": false}, {"frame": 4, "focus": true},
                         {"frame": 4, "touch": 2, "phase": "began", "position": [10, 20]},
                         {"frame": 4, "sensor": "gyroscope", "value": [0.5, -1, 0]}])";
  const auto script = engine::InputScript::Parse(engine::Json::parse(text), "demo");
  // Compares the two JSON forms rather than the source text, so spacing and the way numbers are
  // spelled don't matter.
  const auto again = engine::InputScript::Parse(script.ToJson(), "again");
  EXPECT_EQ(again.ToJson(), script.ToJson());
  // Of the eight objects in the text, the two with `dt` go to `frameTimes` and the other six
  // become entries.
  ASSERT_EQ(script.entries.size(), 6u);
  EXPECT_EQ(script.frameTimes.size(), 2u);

  system.SetScript(script);
  // Asked by frame number: frame 1 has a length of its own, frame 3 has none and yields an empty
  // optional.
  EXPECT_FLOAT_EQ(system.ScriptFrameTime(1).value_or(0), 0.025f);
  EXPECT_FALSE(system.ScriptFrameTime(3).has_value());
  std::vector<std::string> clicks;
  system.scriptClick.Add([&](const std::string& name) { clicks.push_back(name); });
  std::vector<bool> focus;
  system.focusChanged.Add([&](bool f) { focus.push_back(f); });
  // Listeners were added before this first step, so the click of frame 2 can't be missed.
  w.Frames(2);
  EXPECT_EQ(clicks, std::vector<std::string>{"Map2Button"});
  EXPECT_TRUE(player->FindAction("Jump")->isPressed());
  // Runs frames 3 and 4: focus is lost and regained, then the touch and the gyroscope entry arrive
  // in the same frame.
  w.Frames(2);
  EXPECT_EQ(focus, (std::vector<bool>{false, true}));
  EXPECT_EQ(system.touchCount(), 1);
  EXPECT_TRUE(system.hasGyroscope());
  EXPECT_EQ(system.gyroscope().y, -1);
  w.Frames(2);
  EXPECT_EQ(system.gyroscope().x, 0.5f) << "until the script says otherwise";
}

}  // namespace
