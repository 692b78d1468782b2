#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Reflect.h"

namespace engine {

// The tints a selectable control gives its target graphic in each state.
struct ColorBlock {
  FLAGFALL_REFLECT(ColorBlock, void, normalColor, highlightedColor, pressedColor, selectedColor,
                   disabledColor, colorMultiplier)
  Color normalColor = Color::white();
  Color highlightedColor = {0.9607843f, 0.9607843f, 0.9607843f, 1};
  Color pressedColor = {0.7843137f, 0.7843137f, 0.7843137f, 1};
  Color selectedColor = {0.9607843f, 0.9607843f, 0.9607843f, 1};
  Color disabledColor = {0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
  float colorMultiplier = 1;
};

}  // namespace engine
