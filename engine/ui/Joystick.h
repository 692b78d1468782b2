#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// An on-screen stick: the finger's offset from the background's centre, as a fraction of
// its radius, gives Direction in -1..1 per axis (longer offsets are cut to length 1). Inside
// the dead zone, and whenever no finger holds the stick, Direction is exactly zero. The
// handle follows the finger within handleRange of the radius.
class Joystick : public Behaviour,
                 public IPointerDownHandler,
                 public IDragHandler,
                 public IPointerUpHandler {
  FLAGFALL_REFLECT(Joystick, Behaviour, _handleRange, _deadZone, _axisOptions, _background, _handle)

 public:
  enum class AxisOptions { Both, Horizontal, Vertical };

  Vector2 Direction() const { return _input; }
  float Horizontal() const { return _input.x; }
  float Vertical() const { return _input.y; }
  bool isHeld() const { return _pointerId >= 0; }

  float handleRange() const { return _handleRange; }
  void SetHandleRange(float v) { _handleRange = v < 0 ? 0 : v; }
  float deadZone() const { return _deadZone; }
  void SetDeadZone(float v) { _deadZone = v < 0 ? 0 : v; }
  AxisOptions axisOptions() const { return _axisOptions; }
  void SetAxisOptions(AxisOptions a) { _axisOptions = a; }
  void SetBackground(RectTransform* background) { _background = background; }
  void SetHandle(RectTransform* handle) { _handle = handle; }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnDisable() override;

 private:
  void Release();

  float _handleRange = 1;
  float _deadZone = 0;
  AxisOptions _axisOptions = AxisOptions::Both;
  Ref<RectTransform> _background;
  Ref<RectTransform> _handle;

  Vector2 _input;
  int _pointerId = -1;
};

}  // namespace engine
