#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in cells of one size, row by row from the top-left, as many columns as fit
// unless the column or row count is fixed.
class GridLayoutGroup : public LayoutGroup {
  FLAGFALL_REFLECT(GridLayoutGroup, LayoutGroup, _cellSize, _spacing, _constraint, _constraintCount)

 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vector2 cellSize() const { return _cellSize; }
  void SetCellSize(Vector2 v);
  Vector2 spacing() const { return _spacing; }
  void SetSpacing(Vector2 v);
  Constraint constraint() const { return _constraint; }
  void SetConstraint(Constraint c, int count);

  void Arrange(const Rect& pixels, Vector2 pixelsPerUnit,
               std::span<LayoutSlot> slots) const override;

 private:
  Vector2 _cellSize{100, 100};
  Vector2 _spacing;
  Constraint _constraint = Constraint::Flexible;
  int _constraintCount = 2;
};

}  // namespace engine
