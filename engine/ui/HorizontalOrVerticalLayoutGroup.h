#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in a row or a column, `spacing` apart. A child keeps its own size unless the
// group controls that axis: across the line it then fills the content, along it the
// children share the content equally.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  FLAGFALL_REFLECT(HorizontalOrVerticalLayoutGroup, LayoutGroup, _spacing, _childControlWidth,
                   _childControlHeight)

 public:
  float spacing() const { return _spacing; }
  void SetSpacing(float s);
  bool childControlWidth() const { return _childControlWidth; }
  void SetChildControlWidth(bool v);
  bool childControlHeight() const { return _childControlHeight; }
  void SetChildControlHeight(bool v);

 protected:
  void ArrangeAlong(bool vertical, const Rect& pixels, Vector2 unit,
                    std::span<LayoutSlot> slots) const;

 private:
  float _spacing = 0;
  bool _childControlWidth = false;
  bool _childControlHeight = false;
};

}  // namespace engine
