#pragma once

#include "engine/core/Event.h"

namespace engine {
class EventSystem;
class InputSystem;
struct PointerFrame;
}  // namespace engine

// Hands the mouse and the touches that the input devices report each frame to the interface's
// event system, which neither module knows of the other. Both report screen pixels from the
// bottom-left corner.
class PointerBridge {
 public:
  PointerBridge(engine::InputSystem& input, engine::EventSystem& events);
  ~PointerBridge();
  PointerBridge(const PointerBridge&) = delete;
  PointerBridge& operator=(const PointerBridge&) = delete;

 private:
  void OnPointers(const engine::PointerFrame& frame);

  static constexpr int kMousePointer = -1;
  engine::InputSystem& _input;
  engine::EventSystem& _events;
  engine::EventToken _token;
};
