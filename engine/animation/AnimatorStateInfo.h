#pragma once

#include <string>
#include <string_view>

#include "engine/animation/AnimatorController.h"

namespace engine {

// A snapshot of one playing state of one layer. It points into the controller, which outlives
// it as long as the animator keeps the controller; read it in the frame it was taken.
struct AnimatorStateInfo {
  const AnimatorState* state = nullptr;  // null: nothing plays
  const AnimatorLayer* layer = nullptr;
  float normalizedTime = 0;  // whole plays done plus the fraction of the current one
  float length = 0;          // seconds of one play
  float speed = 0;           // the state's speed times its multiplier
  bool loop = false;

  // The state's name, or "Layer Name.State Name".
  bool IsName(std::string_view name) const {
    if (!state) return false;
    if (name == state->name) return true;
    const std::string& layerName = layer->name;
    return name.size() == layerName.size() + 1 + state->name.size() &&
           name.substr(0, layerName.size()) == layerName && name[layerName.size()] == '.' &&
           name.substr(layerName.size() + 1) == state->name;
  }
  std::string_view name() const {
    return state ? std::string_view(state->name) : std::string_view();
  }
};

}  // namespace engine
