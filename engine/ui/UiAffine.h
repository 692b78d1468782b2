#pragma once

#include <cmath>

#include "engine/math/Vector2.h"

namespace engine {

// A 2D affine map from a node's layout space to the screen: the turns (about their pivots)
// of the node and its ancestors. Most nodes are not turned, and skip it.
struct UiAffine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  bool identity = true;

  Vector2 Apply(Vector2 p) const {
    if (identity) return p;
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
  }
  Vector2 Invert(Vector2 p) const {
    if (identity) return p;
    const float det = a * d - b * c;
    if (det == 0) return p;
    const float x = p.x - tx, y = p.y - ty;
    return {(d * x - c * y) / det, (-b * x + a * y) / det};
  }
  // This map after a turn by `degrees` (counter-clockwise) about `pivot`.
  UiAffine Turned(float degrees, Vector2 pivot) const {
    const float r = degrees * 3.14159265358979f / 180.0f;
    const float cs = std::cos(r), sn = std::sin(r);
    // T(pivot) R T(-pivot), then this map.
    const float ra = cs, rb = sn, rc = -sn, rd = cs;
    const float rtx = pivot.x - cs * pivot.x + sn * pivot.y;
    const float rty = pivot.y - sn * pivot.x - cs * pivot.y;
    UiAffine m;
    m.a = a * ra + c * rb;
    m.b = b * ra + d * rb;
    m.c = a * rc + c * rd;
    m.d = b * rc + d * rd;
    m.tx = a * rtx + c * rty + tx;
    m.ty = b * rtx + d * rty + ty;
    m.identity = false;
    return m;
  }
};

}  // namespace engine
