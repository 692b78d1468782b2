/*
 * Feeds broken JSON to the asset loader and checks what the thrown LoadError says. A controller is
 * loaded directly, a clip is reached through a controller, and a controller is reached through a
 * scene, so each step adds one more level of context to the message. The table-driven tests write
 * each case over the same file, clear the asset store, load, and look for fragments in the caught
 * message. Loading without an exception counts as a failure.
 */
#include "AnimationTestKit.h"
#include "engine/core/LoadError.h"

using namespace engine;

namespace {

class LoadErrorTest : public AnimationWorld {
 protected:
  LoadErrorTest() { w.assets.Write("anim/empty.json", R"({"length": 1})"); }
};

// A controller with one layer "Base" of two states, "A" and "B", and the given parts.
std::string ControllerJson(const std::string& parameters, const std::string& states,
                           const std::string& transitions) {
  // The three arguments are pasted in as raw JSON with no quoting or escaping. An empty string
  // gives an empty array, and several items must bring their own commas, as in go + "," + go.
  return R"({"parameters": [)" + parameters + R"(], "layers": [{"name": "Base", "states": [)" +
         states + R"(], "transitions": [)" + transitions + "]}]}";
}

// Most tables of this kind break at the first fault found, so each case keeps the rest of its
// document valid. The states come from `ab` and the parameter from `go` unless they are what is
// being broken.
TEST_F(LoadErrorTest, MalformedControllersGiveOneErrorNamingFileAndItem) {
  const std::string ab = R"({"name": "A"}, {"name": "B"})";
  const std::string go = R"({"name": "Go", "type": "bool"})";
  struct Case {
    std::string json;
    std::vector<std::string> expected;  // parts of the message
  };
  // Expected parts name the place first and the reason second, with items counted from 0. In the
  // first case "Nope" is not among the parameters, so the message must hold both "transition 0
  // ('A' -> 'B'), condition 0" and "unknown parameter 'Nope'". A transition needs a condition or
  // an exit time, which is why the cases about unknown states and negative duration set
  // hasExitTime: without it, the missing condition would be a second fault that could be reported
  // instead. A layer without a name is expected to appear as 'Base Layer'.
  const Case cases[] = {
      {ControllerJson(
           go, ab,
           R"({"from": "A", "to": "B", "conditions": [{"parameter": "Nope", "mode": "true"}]})"),
       {"transition 0 ('A' -> 'B'), condition 0", "unknown parameter 'Nope'"}},
      {ControllerJson(go, ab, R"({"from": "A", "to": "Nowhere", "hasExitTime": true})"),
       {"layer 'Base', transition 0", "unknown state 'Nowhere'"}},
      {ControllerJson(go, ab, R"({"from": "Gone", "to": "B", "hasExitTime": true})"),
       {"unknown state 'Gone'"}},
      {ControllerJson(go, R"({"name": "A", "speed": "fast"})", ""),
       {"state 'A'", "'speed': expected a number, got string \"fast\""}},
      {ControllerJson(go, R"({"name": "A", "loop": 1})", ""),
       {"state 'A'", "'loop': expected true or false"}},
      {ControllerJson(R"({"name": "Go", "type": "vector"})", ab, ""),
       {"parameter 'Go'", "unknown type 'vector'"}},
      {ControllerJson(R"({"name": "Go", "type": "float", "default": true})", ab, ""),
       {"parameter 'Go'", "'default': expected a number"}},
      {ControllerJson(go + "," + go, ab, ""), {"parameter 'Go'", "defined twice"}},
      {ControllerJson(
           go, ab,
           R"({"from": "A", "to": "B", "conditions": [{"parameter": "Go", "mode": "greater", "threshold": 1}]})"),
       {"condition 0", "mode 'greater' does not apply to parameter 'Go'"}},
      {ControllerJson(go, ab, R"({"from": "A", "to": "B"})"),
       {"transition 0", "needs a condition"}},
      {ControllerJson(go, ab, R"({"from": "A", "to": "B", "duration": -1, "hasExitTime": true})"),
       {"'duration' must not be negative"}},
      {ControllerJson(go, ab + R"(, {"name": "A"})", ""), {"state 'A'", "defined twice"}},
      {ControllerJson(go, "", ""), {"layer 'Base'", "at least one state"}},
      {ControllerJson(go, R"({"name": "A", "speedParameter": "Go"})", ""),
       {"state 'A'", "not a float"}},
      {ControllerJson(go, R"({"name": "A", "behaviours": [{"class": "Ghost"}]})", ""),
       {"state 'A', behaviour 'Ghost'", "unknown state behaviour class 'Ghost'"}},
      {ControllerJson(
           go,
           R"({"name": "A", "behaviours": [{"class": "JournalBehaviour", "fields": {"lable": "x"}}]})",
           ""),
       {"behaviour 'JournalBehaviour'", "unknown field 'lable'"}},
      {ControllerJson(
           go,
           R"({"name": "A", "behaviours": [{"class": "JournalBehaviour", "fields": {"label": 5}}]})",
           ""),
       {"behaviour 'JournalBehaviour'", "field 'label'", "expected a string"}},
      {ControllerJson(go, R"({"name": "A", "clip": "anim/none.json"})", ""),
       {"state 'A'", "clip:", "anim/none.json"}},
      {R"({"layers": []})", {"at least one layer"}},
      {R"({"layers": {"name": "Base"}})", {"'layers': expected an array"}},
      {R"({"layers": [{"states": [{"name": "A"}], "entry": "Z"}]})",
       {"layer 'Base Layer'", "unknown entry state 'Z'"}},
      {R"([1, 2])", {"expected an animator controller as an object"}},
      {R"({"layers": [)", {}},  // not JSON at all: the file is still named
  };
  for (const Case& c : cases) {
    // The failure texts below don't say which case they belong to; the trace adds its JSON to
    // them.
    SCOPED_TRACE(c.json);
    // Each case reuses the path "anim/bad.json", so nothing loaded for an earlier case may answer
    // for this one.
    w->assets().Clear();
    w.assets.Write("anim/bad.json", c.json);
    try {
      w->assets().Load<AnimatorController>("anim/bad.json");
      // ADD_FAILURE records the failure and lets the loop go on, where FAIL would leave the test
      // and hide the remaining cases.
      ADD_FAILURE() << "loaded";
    } catch (const LoadError& e) {
      const std::string message = e.what();
      // Checked for each case, also for the one whose list of expected parts is empty.
      EXPECT_NE(message.find("bad.json"), std::string::npos) << message;
      for (const std::string& part : c.expected)
        EXPECT_NE(message.find(part), std::string::npos) << message;
    }
  }
}

// The fault sits in the clip, but loading starts at the controller, so one message has to lead
// from the controller's state to the clip's file and on to the item in it.
TEST_F(LoadErrorTest, MalformedClipsAreReportedThroughTheirController) {
  // A valid key at time 0. It leaves the property name as the only fault in the first case, and
  // placed after a key at time 1 it makes the times run 1, 0, so key 1 is the one blamed.
  const std::string linear = R"({"time": 0, "value": [0, 0, 0]})";
  struct Case {
    std::string json;
    std::string expected;
  };
  // What a key's value must look like depends on the property: three numbers for localPosition,
  // true or false for active, and four numbers for localRotation. Four zeros have the right shape
  // but no length, so they can't be scaled to a rotation.
  const Case cases[] = {
      {R"({"curves": [{"path": "Arm", "property": "position", "keys": [)" + linear + "]}]}",
       "curve 0 ('Arm' position): unknown property 'position'"},
      {R"({"curves": [{"path": "Arm", "property": "localPosition", "keys": []}]})",
       "at least one key"},
      {R"({"curves": [{"path": "Arm", "property": "localPosition", "keys": [{"time": 0, "value": [1, 2]}]}]})",
       "key 0: 'value': expected an array of 3 numbers"},
      {R"({"curves": [{"path": "Arm", "property": "active", "keys": [{"time": 0, "value": 1}]}]})",
       "'value': expected true or false"},
      {R"({"curves": [{"path": "Arm", "property": "localPosition", "keys": [{"time": 1, "value": [0, 0, 0]}, )" +
           linear + "]}]}",
       "key 1: keys must be in time order"},
      {R"({"curves": [{"path": "Arm", "property": "localRotation", "keys": [{"time": 0, "value": [0, 0, 0, 0]}]}]})",
       "cannot be all zeros"},
      {R"({"length": "long"})", "'length': expected a number"},
      {R"({"events": [{"time": 0.5}]})", "event 0: missing 'function'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    w->assets().Clear();
    w.assets.Write("anim/clip.json", c.json);
    w.assets.Write(
        "anim/uses.json",
        R"({"layers": [{"name": "Base", "states": [{"name": "S", "clip": "anim/clip.json"}]}]})");
    try {
      w->assets().Load<AnimatorController>("anim/uses.json");
      ADD_FAILURE() << "loaded";
    } catch (const LoadError& e) {
      const std::string message = e.what();
      // File, layer and state are searched as one string, so their order and punctuation count.
      // The clip's path and the reason are searched separately, which leaves the text between them
      // open.
      EXPECT_NE(message.find("anim/uses.json: layer 'Base', state 'S'"), std::string::npos)
          << message;
      EXPECT_NE(message.find("anim/clip.json"), std::string::npos) << message;
      EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    }
  }
}

TEST_F(LoadErrorTest, SceneNamingABadControllerDoesNotLoad) {
  // A null speed is a wrong value, not an absent one, so the key itself must be named. The layer
  // has no name and goes by 'Base Layer'.
  w.assets.Write("anim/bad.json", R"({"layers": [{"states": [{"name": "A", "speed": null}]}]})");
  w.assets.Write(
      "scenes/s.json",
      R"({"objects": [{"name": "Rig", "components": [{"type": "Animator", "_controller": "anim/bad.json"}]}]})");
  try {
    w->LoadSceneNow("scenes/s.json");
    ADD_FAILURE() << "loaded";
  } catch (const LoadError& e) {
    const std::string message = e.what();
    // The scene's part of the message must at least name the component type whose field led to the
    // bad file.
    EXPECT_NE(message.find("Animator"), std::string::npos) << message;
    EXPECT_NE(message.find("anim/bad.json: layer 'Base Layer', state 'A': 'speed'"),
              std::string::npos)
        << message;
  }
}

}  // namespace
