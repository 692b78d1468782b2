#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Subsystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class Component;
class GameObject;
class UiSystem;

// Routes pointers (the mouse, each finger) to the UI: a press goes to the front-most object
// under the pointer, and each event to the first component on it or its parents that
// handles it. Input reports every pointer once per frame (or whenever it changes) through
// InjectPointer; events are sent at once, so a control has seen a press before the
// behaviours' Update of that frame when input reports in its BeginFrame.
class EventSystem : public Subsystem {
 public:
  static constexpr float kDefaultDragThreshold = 10;  // pixels

  explicit EventSystem(UiSystem& ui) : _ui(ui) {}

  // Where pointer `pointerId` is (screen pixels, origin bottom-left, y up) and whether it is
  // pressed. Going down sends down; moving while down sends drags; going up sends up, a
  // click when it is still over the pressed handler, and the end of a drag.
  void InjectPointer(int pointerId, Vector2 position, bool pressed);
  // Lets go of every pointer, as when the window loses focus.
  void ReleaseAll();

  // Every UI raycast target under a screen point, front to back (see UiSystem::RaycastAll).
  void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out);
  std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
  // Whether a pressed pointer is over a UI raycast target.
  bool IsPointerOverGameObject(int pointerId);
  // The last state of a pointer, or null if it was never reported.
  const PointerEventData* pointer(int pointerId) const;
  bool isPressed(int pointerId) const;

  // Raised when a press lands on a handler (a control took it), and when a press and release
  // over the same control make a click: with the pointer and the handler's component. For
  // whoever watches what a person did.
  Event<int, Component&> onPress;
  Event<int, Component&> onClick;

  float dragThreshold() const { return _dragThreshold; }
  void SetDragThreshold(float pixels) { _dragThreshold = pixels; }

 private:
  struct Pointer {
    PointerEventData data;
    bool pressed = false;
    Ref<Component> press;  // took the down (or, without one, the click)
    Ref<Component> click;
    Ref<Component> drag;
  };

  Pointer& Find(int pointerId);
  GameObject* FrontMost(Vector2 screenPoint);
  void Press(Pointer& p);
  void Move(Pointer& p);
  void Release(Pointer& p);

  UiSystem& _ui;
  std::vector<Pointer> _pointers;
  std::vector<RaycastResult> _hits;
  float _dragThreshold = kDefaultDragThreshold;
};

}  // namespace engine
