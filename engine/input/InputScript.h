#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// A timeline of input for headless and offscreen runs: action values, touches, clicks on named
// interface elements and the application's focus, by game time ("t", unscaled seconds, so a
// paused game can still be unpaused) or by frame ("frame"):
//   [{"t": 1.0, "action": "Move", "value": [0, 1]},
//    {"t": 2.0, "action": "Fire1", "value": 1}, {"t": 2.1, "action": "Fire1", "value": 0},
//    {"t": 3.0, "click": "Map2Button"}, {"t": 4.0, "focus": false},
//    {"frame": 5, "touch": 0, "phase": "began", "position": [100, 200]},
//    {"t": 6.0, "sensor": "gyroscope", "value": [0, 1.5, 0]}]
// An action keeps its value until the script changes it. Touch phases: began, moved, ended,
// canceled; positions in screen pixels from the bottom-left corner. A script keyed by frame may
// also give frames their length ({"frame": 5, "dt": 0.0167}), as a recorded session does, so
// that its replay steps the game as the session did. A gyroscope entry gives the phone's turn
// rate in radians per second about its own x, y and z axes, as SDL's sensor reports it, until
// the script changes it.
struct InputScript {
  enum class Kind { Action, Touch, Click, Focus, Gyroscope };
  struct Entry {
    Kind kind = Kind::Action;
    double time = 0;         // when keyed by time
    std::int64_t frame = 0;  // when keyed by frame
    std::string action;      // an action's name, or the element a click presses
    Vector2 value;           // an action's value; x is the focus for a focus entry
    int touch = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    Vector3 rate;  // a gyroscope entry's
  };

  bool byFrame = false;
  std::vector<Entry> entries;  // in time order
  // Frame lengths by frame, for a script keyed by frame.
  std::map<std::int64_t, float> frameTimes;

  // Throw LoadError naming `where` (the file) and the entry.
  static InputScript Parse(const Json& json, const std::string& where);
  static InputScript Load(const std::filesystem::path& file);
  // The script as Parse reads it, frame lengths first within each frame.
  Json ToJson() const;
};

}  // namespace engine
