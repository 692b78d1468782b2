#pragma once

#include <span>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;

// One child placed by a layout group: its own size in canvas units, and the rectangle in
// screen pixels the group gives it.
struct LayoutSlot {
  RectTransform* rect = nullptr;
  Vector2 size;
  Rect placed;
};

// Base of the groups that place their active children instead of the children's anchors:
// padding inside the group's rectangle and the alignment of the children as a block.
class LayoutGroup : public Behaviour {
  FLAGFALL_REFLECT(LayoutGroup, Behaviour, _padding, _childAlignment)

 public:
  const RectOffset& padding() const { return _padding; }
  void SetPadding(const RectOffset& p);
  TextAnchor childAlignment() const { return _childAlignment; }
  void SetChildAlignment(TextAnchor a);

  // Fills each slot's `placed` from the group's rectangle (pixels) and pixels per unit.
  virtual void Arrange(const Rect& pixels, Vector2 pixelsPerUnit,
                       std::span<LayoutSlot> slots) const = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  void SetDirty() const;
  // A rectangle given in canvas units from the group's top-left corner (x right, y down),
  // in screen pixels.
  static Rect ToPixels(const Rect& pixels, Vector2 unit, float x, float yDown, Vector2 size);

 private:
  RectOffset _padding;
  TextAnchor _childAlignment = TextAnchor::UpperLeft;
};

}  // namespace engine
