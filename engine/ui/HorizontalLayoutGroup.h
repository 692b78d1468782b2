/*
 * Lays children out along x in slot order by passing its work to the shared row-or-column routine,
 * adding no settings of its own.
 */
#pragma once

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

// Children left to right.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  FLAGFALL_REFLECT(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup)

 public:
  void Arrange(const Rect& pixels, Vector2 pixelsPerUnit,
               std::span<LayoutSlot> slots) const override {
    ArrangeAlong(false, pixels, pixelsPerUnit, slots);
  }
};

}  // namespace engine
