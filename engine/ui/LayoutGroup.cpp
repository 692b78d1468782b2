/*
 * Marks the canvas above for a rebuild when a shared layout setting or the enabled state changes,
 * and gives derived groups their conversion to pixels.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/ui/Canvas.h"

namespace engine {

void LayoutGroup::SetPadding(const RectOffset& p) {
  _padding = p;
  SetDirty();
}
void LayoutGroup::SetChildAlignment(TextAnchor a) {
  _childAlignment = a;
  SetDirty();
}
void LayoutGroup::OnEnable() {
  SetDirty();
}
void LayoutGroup::OnDisable() {
  SetDirty();
}

void LayoutGroup::SetDirty() const {
  if (Canvas* canvas = Canvas::Above(*this)) canvas->SetDirty();
}

// Screen y goes up, so the offset and the height come off the top edge: with yMax 300, yDown 10,
// height 50 and unit 2, y is 300 - 20 - 100 = 180.
Rect LayoutGroup::ToPixels(const Rect& pixels, Vector2 unit, float x, float yDown, Vector2 size) {
  const float w = size.x * unit.x, h = size.y * unit.y;
  return {pixels.x + x * unit.x, pixels.yMax() - yDown * unit.y - h, w, h};
}

}  // namespace engine
