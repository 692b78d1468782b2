/*
 * Turns the group's pixel rectangle into canvas units, picks a column count, places the grid as
 * one block by the alignment, and converts each cell back to pixels.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace engine {

void GridLayoutGroup::SetCellSize(Vector2 v) {
  _cellSize = v;
  SetDirty();
}
void GridLayoutGroup::SetSpacing(Vector2 v) {
  _spacing = v;
  SetDirty();
}
void GridLayoutGroup::SetConstraint(Constraint c, int count) {
  _constraint = c;
  _constraintCount = count;
  SetDirty();
}

void GridLayoutGroup::Arrange(const Rect& pixels, Vector2 unit, std::span<LayoutSlot> slots) const {
  // Keeps the divisions by unit and the clamp to 1..n below valid.
  if (slots.empty() || unit.x <= 0 || unit.y <= 0) return;
  const RectOffset& pad = padding();
  const float contentW = pixels.width / unit.x - pad.horizontal();
  const float contentH = pixels.height / unit.y - pad.vertical();
  const int n = static_cast<int>(slots.size());
  const int count = std::max(1, _constraintCount);
  int columns = 1;
  if (_constraint == Constraint::FixedColumnCount) {
    columns = count;
  } else if (_constraint == Constraint::FixedRowCount) {
    // Rounds up, so 7 children in 3 rows take (7 + 2) / 3 = 3 columns.
    columns = (n + count - 1) / count;
  } else {
    const float step = _cellSize.x + _spacing.x;
    // The last column needs no spacing after it, hence one spacing is added to the width: 320 wide
    // with cells of 100 and spacing 10 gives 330 / 110 = 3. A step of zero or less would not
    // divide, so all children go in one row.
    columns = step > 0 ? static_cast<int>(std::floor((contentW + _spacing.x) / step)) : n;
  }
  columns = std::clamp(columns, 1, n);
  const int rows = (n + columns - 1) / columns;
  const float gridW = columns * _cellSize.x + (columns - 1) * _spacing.x;
  const float gridH = rows * _cellSize.y + (rows - 1) * _spacing.y;
  const float left = pad.left + (contentW - gridW) * HorizontalFraction(childAlignment());
  // y runs down from the top here, so the vertical fraction is turned round. A grid taller than
  // the content makes the difference negative and can start above the padding.
  const float top = pad.top + (contentH - gridH) * (1.0f - VerticalFraction(childAlignment()));
  for (int i = 0; i < n; ++i) {
    LayoutSlot& s = slots[static_cast<std::size_t>(i)];
    s.size = _cellSize;
    // Slot order is row by row: with 3 columns, slot 4 is in column 1 of row 1.
    const float x = left + static_cast<float>(i % columns) * (_cellSize.x + _spacing.x);
    const float y = top + static_cast<float>(i / columns) * (_cellSize.y + _spacing.y);
    s.placed = ToPixels(pixels, unit, x, y, _cellSize);
  }
}

}  // namespace engine
