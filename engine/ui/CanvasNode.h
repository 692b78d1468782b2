#pragma once

#include <cstdint>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UiAffine.h"

namespace engine {

class GameObject;
class Graphic;
class RectTransform;

// One active object under a canvas, in hierarchy (draw) order, with what its canvas groups
// say about it.
struct CanvasNode {
  GameObject* object = nullptr;
  RectTransform* rect = nullptr;  // null for objects without one (they take the parent's)
  Rect pixels;                    // the laid-out rectangle in screen pixels
  Vector2 pixelsPerUnit{1, 1};
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool clipped = false;  // under a rect mask: only `clip` (screen pixels) shows
  Rect clip;
  // From `pixels` to the screen, for turned objects (a map view turning with the player).
  UiAffine toScreen;
};

// A graphic to draw, back to front, with its node.
struct CanvasGraphic {
  Graphic* graphic = nullptr;
  std::uint32_t node = 0;
};

}  // namespace engine
