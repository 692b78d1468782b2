/*
 * Compares edges derived from position and size, so a rectangle without positive width and height
 * contains no point.
 */
#include "engine/math/Rect.h"

namespace engine {

bool Rect::Contains(const Vector2& point) const {
  return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
}

bool Rect::Overlaps(const Rect& other) const {
  return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() &&
         other.yMin() < yMax();
}

}  // namespace engine
