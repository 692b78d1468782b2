/*
 * Turns one pointer's position into a direction. A press claims the stick by storing its pointer
 * id, drags from other pointers are ignored, and the matching release or a disable frees it and
 * centres the handle.
 */
#include "engine/ui/Joystick.h"

#include "engine/scene/GameObject.h"

namespace engine {

void Joystick::OnPointerDown(PointerEventData& eventData) {
  if (_pointerId >= 0 && _pointerId != eventData.pointerId) return;  // held by another finger
  _pointerId = eventData.pointerId;
  // Small movements must steer too, so this press opts out of the drag threshold.
  eventData.useDragThreshold = false;
  // A press away from the centre gives a direction at once, before any movement.
  OnDrag(eventData);
}

void Joystick::OnDrag(PointerEventData& eventData) {
  if (eventData.pointerId != _pointerId) return;
  const RectTransform* background = _background ? _background.get() : GetComponent<RectTransform>();
  if (!background) return;
  const Rect& r = background->screenRect();
  const Vector2 radius = r.size() * 0.5f;
  if (radius.x <= 0 || radius.y <= 0) return;
  Vector2 input = (eventData.position - r.center()) / radius;
  // The unused axis is cleared before the length is taken, so it counts neither towards the dead
  // zone nor towards the cut to length 1.
  if (_axisOptions == AxisOptions::Horizontal) input.y = 0;
  if (_axisOptions == AxisOptions::Vertical) input.x = 0;
  const float magnitude = input.magnitude();
  if (magnitude <= _deadZone || magnitude == 0)
    input = Vector2::zero();
  else if (magnitude > 1)
    input = input / magnitude;
  _input = input;
  if (RectTransform* handle = _handle.get()) {
    const Vector2 unit = background->pixelsPerUnit();
    // Anchored positions are in canvas units: a radius of 120 pixels at 2 pixels per unit is 60,
    // so input 0.5 with range 1 moves the handle 30.
    const Vector2 radiusUnits{radius.x / unit.x, radius.y / unit.y};
    handle->SetAnchoredPosition(Vector2::Scale(input, radiusUnits) * _handleRange);
  }
}

void Joystick::OnPointerUp(PointerEventData& eventData) {
  if (eventData.pointerId == _pointerId) Release();
}

void Joystick::OnDisable() {
  // Without this a stick disabled while held would keep its last direction and its claim on the
  // pointer.
  Release();
}

void Joystick::Release() {
  _pointerId = -1;
  _input = Vector2::zero();
  if (RectTransform* handle = _handle.get()) handle->SetAnchoredPosition(Vector2::zero());
}

}  // namespace engine
