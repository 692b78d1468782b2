/*
 * Edits the anchors, pivot and offsets of a UI rectangle and reports where it ended up on screen.
 * The setters store their input and mark the canvas dirty; the readers settle the canvas first,
 * then use the screen rectangle and pixels per unit left by the layout. SetScreenPosition is the
 * exception: it reads the last result without settling and shifts that result itself.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void RectTransform::MarkLayoutDirty() const {
  Canvas* canvas = _layoutCanvas.get();
  if (!canvas) canvas = Canvas::Above(*this);
  if (canvas) canvas->SetDirty();
}

void RectTransform::SettleLayout() const {
  Canvas* canvas = _layoutCanvas.get();
  if (!canvas) canvas = Canvas::Above(*this);
  if (canvas) canvas->Settle();
}

const Rect& RectTransform::screenRect() const {
  SettleLayout();
  return _screenRect;
}

Vector2 RectTransform::pixelsPerUnit() const {
  SettleLayout();
  return _pixelsPerUnit;
}

void RectTransform::SetAnchorMin(Vector2 v) {
  _anchorMin = v;
  MarkLayoutDirty();
}
void RectTransform::SetAnchorMax(Vector2 v) {
  _anchorMax = v;
  MarkLayoutDirty();
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  _anchorMin = min;
  _anchorMax = max;
  MarkLayoutDirty();
}
void RectTransform::SetPivot(Vector2 v) {
  _pivot = v;
  MarkLayoutDirty();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
  // An object placed every frame must not force a new layout while it stands still.
  if (v.x == _anchoredPosition.x && v.y == _anchoredPosition.y) return;
  _anchoredPosition = v;
  MarkLayoutDirty();
}
void RectTransform::SetSizeDelta(Vector2 v) {
  _sizeDelta = v;
  MarkLayoutDirty();
}

// Moves the lower-left corner and leaves the upper-right one in place. With pivot 0.5, size 100
// and position 0, going from -50 to -30 gives offset 20, size 80 and position 10, so offsetMax
// stays 50.
void RectTransform::SetOffsetMin(Vector2 v) {
  const Vector2 offset = v - offsetMin();
  _sizeDelta -= offset;
  _anchoredPosition += Vector2::Scale(offset, Vector2::one() - _pivot);
  MarkLayoutDirty();
}

void RectTransform::SetOffsetMax(Vector2 v) {
  const Vector2 offset = v - offsetMax();
  _sizeDelta += offset;
  _anchoredPosition += Vector2::Scale(offset, _pivot);
  MarkLayoutDirty();
}

Rect RectTransform::rect() const {
  SettleLayout();
  const float w = _pixelsPerUnit.x != 0 ? _screenRect.width / _pixelsPerUnit.x : 0;
  const float h = _pixelsPerUnit.y != 0 ? _screenRect.height / _pixelsPerUnit.y : 0;
  return {-_pivot.x * w, -_pivot.y * h, w, h};
}

Vector2 RectTransform::ScreenPointToLocal(Vector2 screenPoint) const {
  SettleLayout();
  const Vector2 pivotPoint{_screenRect.x + _pivot.x * _screenRect.width,
                           _screenRect.y + _pivot.y * _screenRect.height};
  const Vector2 d = screenPoint - pivotPoint;
  return {_pixelsPerUnit.x != 0 ? d.x / _pixelsPerUnit.x : 0,
          _pixelsPerUnit.y != 0 ? d.y / _pixelsPerUnit.y : 0};
}

void RectTransform::SetScreenPosition(Vector2 screenPoint) {
  const Vector2 pivotPoint{_screenRect.x + _pivot.x * _screenRect.width,
                           _screenRect.y + _pivot.y * _screenRect.height};
  // The parent's pixels per unit; the own scale does not move the pivot.
  const Vector3 scale = transform().localScale();
  // Own pixels per unit of 4 at scale 2 mean 2 for the parent, so a move of 10 pixels adds 5
  // units.
  const Vector2 parentUnit{scale.x != 0 ? _pixelsPerUnit.x / scale.x : _pixelsPerUnit.x,
                           scale.y != 0 ? _pixelsPerUnit.y / scale.y : _pixelsPerUnit.y};
  const Vector2 delta = screenPoint - pivotPoint;
  SetAnchoredPosition(_anchoredPosition + Vector2{parentUnit.x != 0 ? delta.x / parentUnit.x : 0,
                                                  parentUnit.y != 0 ? delta.y / parentUnit.y : 0});
  // Until the next layout, keep the computed rectangle consistent with the move.
  _screenRect.x += delta.x;
  // A second call before the layout measures from here; without the shift it would add the same
  // move again.
  _screenRect.y += delta.y;
}

}  // namespace engine
