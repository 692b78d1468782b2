#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Reflect.h"

namespace engine {

class Canvas;

// The rectangle of a UI object, next to its Transform. Anchors are fractions of the parent's
// rectangle; the pivot is a fraction of the own rectangle; anchoredPosition (pivot from the
// anchors' reference point) and sizeDelta (size beyond the anchors' span) are canvas units.
// UI space is y up: anchor (0, 0) is the parent's bottom-left corner. The Transform's local
// scale scales the rectangle about its pivot; its position and rotation play no part.
// The canvas lays rectangles out lazily, when a picture is drawn, a pointer is tested or one of
// the computed rectangles below is read: reading one lays its canvas out first, unless that was
// done already in this frame.
class RectTransform : public Component {
  FLAGFALL_REFLECT(RectTransform, Component, _anchorMin, _anchorMax, _pivot, _anchoredPosition,
                   _sizeDelta)

 public:
  Vector2 anchorMin() const { return _anchorMin; }
  Vector2 anchorMax() const { return _anchorMax; }
  Vector2 pivot() const { return _pivot; }
  Vector2 anchoredPosition() const { return _anchoredPosition; }
  Vector2 sizeDelta() const { return _sizeDelta; }
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 v);
  void SetAnchoredPosition(Vector2 v);
  void SetSizeDelta(Vector2 v);

  // Edges relative to the anchors: lower-left and upper-right corner offsets.
  Vector2 offsetMin() const { return _anchoredPosition - Vector2::Scale(_sizeDelta, _pivot); }
  Vector2 offsetMax() const {
    return _anchoredPosition + Vector2::Scale(_sizeDelta, Vector2::one() - _pivot);
  }
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);

  // Computed by the layout: the rectangle in screen pixels (origin bottom-left, y up), the
  // rectangle in own canvas units relative to the pivot, and pixels per canvas unit.
  // A turn about z (the Transform's local rotation) turns the drawing and the hits about the
  // pivot, but not these rectangles, which stay upright.
  const Rect& screenRect() const;
  Rect rect() const;
  Vector2 pixelsPerUnit() const;
  // Moves the pivot onto a screen point (a marker following a world position), from where the
  // last layout put it: markers moved every frame must not lay their canvas out once each.
  void SetScreenPosition(Vector2 screenPoint);
  // A screen point in own canvas units from the pivot (where a finger touched a map).
  Vector2 ScreenPointToLocal(Vector2 screenPoint) const;
  // Whether a screen point lies inside the laid-out rectangle.
  bool ContainsScreenPoint(Vector2 screenPoint) const { return screenRect().Contains(screenPoint); }

  // Tells the canvas above that the layout must be rebuilt.
  void MarkLayoutDirty() const;

 private:
  friend class CanvasLayout;

  // Lays out the canvas above, unless it was this frame.
  void SettleLayout() const;

  // The canvas of the last layout that placed this rectangle, so that a rectangle moved every
  // frame (a map's dots) need not search its ancestors for it each time. A canvas gained or
  // lost since then changes the new canvas's hierarchy, which lays it out again anyway.
  Ref<Canvas> _layoutCanvas;

  Vector2 _anchorMin{0.5f, 0.5f};
  Vector2 _anchorMax{0.5f, 0.5f};
  Vector2 _pivot{0.5f, 0.5f};
  Vector2 _anchoredPosition;
  Vector2 _sizeDelta{100, 100};

  Rect _screenRect;
  Vector2 _pixelsPerUnit{1, 1};
};

}  // namespace engine
