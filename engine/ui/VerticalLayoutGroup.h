/*
 * Leaves the placing to the ArrangeAlong it inherits, passing true for the vertical axis, and adds
 * no state of its own.
 */
#pragma once

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

// Children top to bottom.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  FLAGFALL_REFLECT(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup)

 public:
  void Arrange(const Rect& pixels, Vector2 pixelsPerUnit,
               std::span<LayoutSlot> slots) const override {
    ArrangeAlong(true, pixels, pixelsPerUnit, slots);
  }
};

}  // namespace engine
