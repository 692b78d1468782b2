#pragma once

#include "engine/math/Color.h"

namespace engine {

// A component whose colour clips may drive: renderers and UI images implement it, so that this
// module needs neither. The animator finds it on the curve's target with dynamic_cast.
class IAnimatableColor {
 public:
  virtual ~IAnimatableColor() = default;
  virtual Color GetAnimatedColor() const = 0;
  virtual void SetAnimatedColor(const Color& color) = 0;
  virtual void SetAnimatedAlpha(float alpha) {
    Color c = GetAnimatedColor();
    c.a = alpha;
    SetAnimatedColor(c);
  }
};

}  // namespace engine
