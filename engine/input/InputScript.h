#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace engine {

// A timeline of input for headless and offscreen runs: action values and touches by game time
// ("t", unscaled seconds, so a paused game can still be unpaused) or by frame ("frame"):
//   [{"t": 1.0, "action": "Move", "value": [0, 1]},
//    {"t": 2.0, "action": "Fire1", "value": 1}, {"t": 2.1, "action": "Fire1", "value": 0},
//    {"frame": 5, "touch": 0, "phase": "began", "position": [100, 200]}]
// An action keeps its value until the script changes it. Touch phases: began, moved, ended,
// canceled; positions in screen pixels from the bottom-left corner.
struct InputScript {
  struct Entry {
    double time = 0;         // when keyed by time
    std::int64_t frame = 0;  // when keyed by frame
    std::string action;      // empty for a touch
    Vector2 value;
    int touch = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
  };

  bool byFrame = false;
  std::vector<Entry> entries;  // in time order

  // Throw LoadError naming `where` (the file) and the entry.
  static InputScript Parse(const Json& json, const std::string& where);
  static InputScript Load(const std::filesystem::path& file);
};

}  // namespace engine
