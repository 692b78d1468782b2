/*
 * Feeds broken JSON to the action map parser and the script parser and checks that each failure is
 * a `LoadError` whose text names the source and the offending part. The cases are tables of a text
 * and the words its message must hold; one shared loop parses each text, catches the error and
 * searches the message. Two more tests go through `Load` with real paths: a missing script must be
 * named in its error, and the game's own action file must load with bindings on each action.
 */
#include <gtest/gtest.h>

#include "engine/core/LoadError.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputScript.h"

namespace {

// Holds borrowed pointers, so the text must outlive the case. String literals do; built strings
// have to be kept by the caller.
struct BadFile {
  const char* text;
  std::vector<const char*> mentions;  // what the message must name, besides the file
};

// Returns the error's message, or a marker without the file name, so a text that parses by mistake
// fails the "bad.json" check. Any exception other than `LoadError` passes through and fails the
// test.
std::string ErrorOf(auto parse, const char* text) {
  try {
    parse(engine::Json::parse(text), std::string("bad.json"));
  } catch (const engine::LoadError& e) {
    return e.what();
  }
  return "(no error)";
}

// The checks are non-fatal, so one wrong message doesn't hide the cases after it. `parse` is
// handed the parsed JSON and a source name, which both `Parse` functions accept.
void ExpectErrors(auto parse, const std::vector<BadFile>& cases) {
  for (const auto& c : cases) {
    const std::string message = ErrorOf(parse, c.text);
    EXPECT_NE(message.find("bad.json"), std::string::npos) << message;
    for (const char* m : c.mentions)
      EXPECT_NE(message.find(m), std::string::npos) << c.text << " -> " << message;
  }
}

TEST(InputActionAssetErrors, NameTheActionAndBinding) {
  // Wraps a single action in a map named P, so a case spells out just the part that is wrong.
  const auto a = [](const char* actions) {
    return std::string(R"({"maps": [{"name": "P", "actions": [)") + actions + "]}]}";
  };
  // Owns the built strings for the whole test, because the cases below keep `c_str()` pointers
  // into them. The cases pair with these by index, so insert in both places.
  const std::string texts[] = {
      a(R"({"name": "Jump", "bindings": [{"path": "keyboard/space"}, {"path": "keyboard/nokey"}]})"),
      a(R"({"name": "Jump", "bindings": [{"path": "joystick/a"}]})"),
      a(R"({"name": "Jump", "bindings": [{"path": "space"}]})"),
      a(R"({"name": "Jump", "bindings": [{"path": "gamepad/z"}]})"),
      a(R"({"name": "Move", "type": "Value", "valueType": "Vector3"})"),
      a(R"({"name": "Move", "type": "Toggle"})"),
      a(R"({"name": "Move", "bindings": [{"composite": "IJKL"}]})"),
      a(R"({"name": "Move", "bindings": [{"composite": "2DVector", "up": "w"}]})"),
      a(R"({"name": "Jump", "bindings": [{"path": "keyboard/space", "scale": "x"}]})"),
      a(R"({"type": "Button"})"),
      a(R"({"name": "Esc", "reports": "release"})"),
      R"({"actions": []})",
      R"({"maps": [{"name": "P"}]})",
  };
  // Bindings are counted from 1: in the first text "keyboard/nokey" is the second binding, hence
  // "binding 2". The incomplete 2DVector has `up` alone, and the message must name `down`, the
  // first one absent.
  const std::vector<BadFile> cases = {
      {texts[0].c_str(), {"'Jump'", "binding 2", "nokey"}},
      {texts[1].c_str(), {"'Jump'", "binding 1", "joystick"}},
      {texts[2].c_str(), {"'Jump'", "space"}},
      {texts[3].c_str(), {"'Jump'", "'z'"}},
      {texts[4].c_str(), {"'Move'", "Vector3"}},
      {texts[5].c_str(), {"'Move'", "Toggle"}},
      {texts[6].c_str(), {"'Move'", "IJKL"}},
      {texts[7].c_str(), {"'Move'", "\"down\""}},
      {texts[8].c_str(), {"'Jump'", "scale"}},
      {texts[9].c_str(), {"\"name\""}},
      {texts[10].c_str(), {"'Esc'", "release"}},
      {texts[11].c_str(), {"maps"}},
      {texts[12].c_str(), {"'P'", "actions"}},
  };
  ExpectErrors(engine::InputActionAsset::Parse, cases);
}

TEST(InputScriptErrors, NameTheEntry) {
  // Entries are counted from 1 as well. A script times its entries by `t` or by `frame`: one entry
  // with both is refused, and so is a script where entry 1 uses `t` and entry 2 uses `frame`.
  ExpectErrors(
      engine::InputScript::Parse,
      {
          {R"({"t": 1})", {"array"}},
          {R"([{"t": 1, "action": "Move"}])", {"entry 1", "'Move'", "value"}},
          {R"([{"t": 0, "action": "Fire1", "value": 1},
                        {"t": 1, "action": "Move", "value": [1, 2, 3]}])",
           {"entry 2", "'Move'", "[x, y]"}},
          {R"([{"action": "Move", "value": 1}])", {"entry 1", "\"t\""}},
          {R"([{"t": 1, "frame": 2, "action": "Move", "value": 1}])", {"exactly one"}},
          {R"([{"t": 1, "action": "A", "value": 1}, {"frame": 2, "action": "B", "value": 1}])",
           {"entry 2", "mixes"}},
          {R"([{"t": -1, "action": "A", "value": 1}])", {"\"t\""}},
          {R"([{"t": 1, "touch": 0, "phase": "hover", "position": [0, 0]}])", {"entry 1", "phase"}},
          {R"([{"t": 1, "touch": 0, "phase": "began"}])", {"position"}},
          {R"([{"t": 1, "sensor": "compass", "value": [0, 0, 0]}])", {"entry 1", "gyroscope"}},
          {R"([{"t": 1, "sensor": "gyroscope", "value": [0, 1]}])", {"radians per second"}},
          {R"([{"t": 1}])", {"\"action\", a \"touch\""}},
          {R"([{"t": 1, "dt": 0.02}])", {"entry 1", "\"frame\""}},
          {R"([{"frame": 1, "dt": 0}])", {"entry 1", "\"dt\""}},
          {R"([{"t": 1, "click": ""}])", {"entry 1", "\"click\""}},
          {R"([{"t": 1, "focus": 0}])", {"entry 1", "\"focus\""}},
      });
}

TEST(InputScriptErrors, MissingFileIsNamed) {
  try {
    engine::InputScript::Load("/nonexistent/script.json");
    // Reached when no exception came; without it a silent success would pass the test.
    FAIL();
  } catch (const engine::LoadError& e) {
    EXPECT_NE(std::string(e.what()).find("/nonexistent/script.json"), std::string::npos);
  }
}

TEST(InputActionAssetTest, TheGamesActionsLoad) {
  const auto asset = engine::InputActionAsset::Load(std::filesystem::path(FLAGFALL_ASSETS_DIR) /
                                                    "input/PlayerInputActions.json");
  // Fatal, since the lines below index `maps[0]`.
  ASSERT_EQ(asset.maps.size(), 1u);
  // Has to change together with the JSON file when an action is added or removed.
  EXPECT_EQ(asset.maps[0].actions.size(), 17u);
  for (const auto& action : asset.maps[0].actions)
    EXPECT_FALSE(action.bindings.empty()) << action.name;
}

}  // namespace
