/*
 * Places children one after another along a main axis, which is y for a column and x for a row.
 * The first pass settles every size and sums them; only then is the start of the block known, and
 * the second pass walks a cursor from there.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

namespace engine {

void HorizontalOrVerticalLayoutGroup::SetSpacing(float s) {
  _spacing = s;
  SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildControlWidth(bool v) {
  _childControlWidth = v;
  SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildControlHeight(bool v) {
  _childControlHeight = v;
  SetDirty();
}

void HorizontalOrVerticalLayoutGroup::ArrangeAlong(bool vertical, const Rect& pixels, Vector2 unit,
                                                   std::span<LayoutSlot> slots) const {
  // Both the share below and the conversion to canvas units divide by these.
  if (slots.empty() || unit.x <= 0 || unit.y <= 0) return;
  const RectOffset& pad = padding();
  // Content extent in canvas units: along the line (main) and across it (cross).
  const float contentW = pixels.width / unit.x - pad.horizontal();
  const float contentH = pixels.height / unit.y - pad.vertical();
  const float mainExtent = vertical ? contentH : contentW;
  const float crossExtent = vertical ? contentW : contentH;
  const bool controlMain = vertical ? _childControlHeight : _childControlWidth;
  const bool controlCross = vertical ? _childControlWidth : _childControlHeight;
  const float n = static_cast<float>(slots.size());
  // What is left after the gaps, split equally: 320 with 3 children and spacing 10 gives 300 / 3 =
  // 100. Gaps wider than the content give zero, not a negative size.
  const float share = std::max(0.0f, (mainExtent - _spacing * (n - 1)) / n);

  float total = 0;
  for (LayoutSlot& s : slots) {
    float main = vertical ? s.size.y : s.size.x;
    float cross = vertical ? s.size.x : s.size.y;
    if (controlMain) main = share;
    if (controlCross) cross = crossExtent;
    // The slot's own size is overwritten, so the second pass and the caller both see the size
    // actually given.
    s.size = vertical ? Vector2{cross, main} : Vector2{main, cross};
    total += main;
  }
  total += _spacing * (n - 1);

  const float h = HorizontalFraction(childAlignment());
  const float v = 1.0f - VerticalFraction(childAlignment());  // 0 top, 1 bottom
  // Alignment shares out the leftover: 320 less a total of 260 leaves 60, and a fraction of 0.5
  // starts at 30. Children that overflow make it negative, so the block can begin before the
  // padding.
  float cursor = (mainExtent - total) * (vertical ? v : h);
  for (LayoutSlot& s : slots) {
    float x = 0, y = 0;
    if (vertical) {
      // Across the line each child is aligned by itself; one that fills the content has no
      // leftover and sits at the padding.
      x = pad.left + (contentW - s.size.x) * h;
      y = pad.top + cursor;
      cursor += s.size.y + _spacing;
    } else {
      x = pad.left + cursor;
      y = pad.top + (contentH - s.size.y) * v;
      cursor += s.size.x + _spacing;
    }
    s.placed = ToPixels(pixels, unit, x, y, s.size);
  }
}

}  // namespace engine
