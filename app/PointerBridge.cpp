/*
 * Subscribes to the input system's pointer event for as long as the bridge lives and passes each
 * frame's mouse and touches on to the interface.
 */
#include "app/PointerBridge.h"

#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"

PointerBridge::PointerBridge(engine::InputSystem& input, engine::EventSystem& events)
    : _input(input), _events(events) {
  _token = _input.pointers.Add([this](const engine::PointerFrame& frame) { OnPointers(frame); });
}

PointerBridge::~PointerBridge() {
  // The handler captures this, so it has to go before the object does; the input system must
  // therefore outlive the bridge.
  _input.pointers.Remove(_token);
}

void PointerBridge::OnPointers(const engine::PointerFrame& frame) {
  if (frame.mousePresent)
    _events.InjectPointer(kMousePointer, frame.mousePosition, frame.mouseButtons[0]);
  for (const engine::Touch& touch : frame.touches) {
    const bool held =
        touch.phase != engine::TouchPhase::Ended && touch.phase != engine::TouchPhase::Canceled;
    // An ended or cancelled touch is still passed on, as not held, so the interface learns of the
    // release.
    _events.InjectPointer(touch.touchId, touch.position, held);
  }
}
