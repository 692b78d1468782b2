/*
 * Turns a press or drag into a value and shows that value through the anchors of the fill and the
 * handle. A pointer position becomes a fraction of the drag area, then a value, and ends in Set,
 * which limits it, stores it, moves the visuals and raises the event. Changes of range or rounding
 * pass the current value through Set again.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"

namespace engine {

bool Slider::horizontal() const {
  return _direction == Direction::LeftToRight || _direction == Direction::RightToLeft;
}
bool Slider::reversed() const {
  return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
}

float Slider::Clamp(float v) const {
  // The limits may be given in either order, but std::clamp needs the lower one first.
  const float lo = std::min(_minValue, _maxValue), hi = std::max(_minValue, _maxValue);
  v = std::clamp(v, lo, hi);
  if (_wholeNumbers) v = std::round(v);
  return v;
}

void Slider::SetValue(float v) {
  Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
  Set(v, false);
}

void Slider::Set(float v, bool notify) {
  v = Clamp(v);
  // Compared after clamping, so dragging on past an end raises nothing. Listeners run last and
  // find the value and the visuals already updated.
  if (v == _value) return;
  _value = v;
  UpdateVisuals();
  if (notify) onValueChanged.Raise(_value);
}

float Slider::normalizedValue() const {
  if (_maxValue == _minValue) return 0;
  return std::clamp((_value - _minValue) / (_maxValue - _minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
  SetValue(_minValue + (_maxValue - _minValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::SetMinValue(float v) {
  _minValue = v;
  Set(_value, true);
  UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
  _maxValue = v;
  Set(_value, true);
  // Set returns early when the value stands, yet its fraction has changed: 5 of 0..10 is 0.5, but
  // 0.25 of 0..20.
  UpdateVisuals();
}
void Slider::SetWholeNumbers(bool v) {
  _wholeNumbers = v;
  Set(_value, true);
  UpdateVisuals();
}
void Slider::SetDirection(Direction d) {
  _direction = d;
  UpdateVisuals();
}
void Slider::SetFillRect(RectTransform* rect) {
  _fillRect = rect;
  UpdateVisuals();
}
void Slider::SetHandleRect(RectTransform* rect) {
  _handleRect = rect;
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const float t = normalizedValue();
  const int axis = horizontal() ? 0 : 1;
  if (RectTransform* fill = _fillRect.get()) {
    Vector2 min = fill->anchorMin(), max = fill->anchorMax();
    // Only the sliding axis is touched. Reversed at t = 0.25, the fill spans 0.75 to 1 and the
    // handle sits at 0.75.
    min[axis] = reversed() ? 1 - t : 0;
    max[axis] = reversed() ? 1 : t;
    fill->SetAnchors(min, max);
  }
  if (RectTransform* handle = _handleRect.get()) {
    Vector2 min = handle->anchorMin(), max = handle->anchorMax();
    min[axis] = max[axis] = reversed() ? 1 - t : t;
    handle->SetAnchors(min, max);
  }
}

// Handle and fill anchors are fractions of their parent, so measuring the pointer in that parent
// keeps them under the finger. Callers must expect null.
const RectTransform* Slider::DragArea() const {
  // The area the handle (or the fill) moves in; the slider itself without either.
  if (_handleRect && _handleRect->transform().parent())
    return _handleRect->transform().parent()->gameObject().GetComponent<RectTransform>();
  if (_fillRect && _fillRect->transform().parent())
    return _fillRect->transform().parent()->gameObject().GetComponent<RectTransform>();
  return GetComponent<RectTransform>();
}

// The inverse of UpdateDrag: in 0..10, value 2.5 on an area at x 100, 200 wide, gives x 150,
// halfway up.
Vector2 Slider::ScreenPointFor(float value) const {
  const RectTransform* area = DragArea();
  if (!area) return {};
  const Rect& r = area->screenRect();
  const float span = _maxValue - _minValue;
  float t = span != 0 ? (Clamp(value) - _minValue) / span : 0;
  if (reversed()) t = 1 - t;
  if (horizontal()) return {r.x + t * r.width, r.y + r.height * 0.5f};
  return {r.x + r.width * 0.5f, r.y + t * r.height};
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
  const RectTransform* area = DragArea();
  if (!area) return;
  const Rect& r = area->screenRect();
  const int axis = horizontal() ? 0 : 1;
  const float size = axis == 0 ? r.width : r.height;
  // An area without size has no fractions to divide by, so the value stays.
  if (size <= 0) return;
  float t = ((axis == 0 ? eventData.position.x - r.x : eventData.position.y - r.y)) / size;
  t = std::clamp(t, 0.0f, 1.0f);
  SetNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  Selectable::OnPointerDown(eventData);
  if (!IsInteractable()) return;
  eventData.useDragThreshold = false;
  UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
  // Asked at each movement, so a slider disabled in mid-drag stops following.
  if (IsInteractable()) UpdateDrag(eventData);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Assigned directly, not through Set, so enabling raises no event.
  _value = Clamp(_value);
  UpdateVisuals();
}

}  // namespace engine
