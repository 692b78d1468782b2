/*
 * Turns reported pointer positions and pressed flags into down, drag, up and click calls on UI
 * components. InjectPointer compares the new flag with the stored one and hands over to Press,
 * Move or Release. Press looks up the handlers and keeps them in the pointer's entry, where Move
 * and Release find them even when the pointer has left the object. Handlers get a copy of the
 * event data, because the entry itself may move in memory while they run.
 */
#include "engine/ui/EventSystem.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// A component that is not a Behaviour has no enabled state to ask for, so it counts as usable.
bool Usable(const Component& c) {
  const auto* b = dynamic_cast<const Behaviour*>(&c);
  return !b || b->isActiveAndEnabled();
}

// The first live component implementing H on the object or its parents.
template <typename H>
Component* FindHandler(GameObject* object) {
  // The nearest object wins, then component order within it. A disabled handler is passed over, so
  // one on a parent can still take the event.
  for (const Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
    for (const auto& c : t->gameObject().components())
      if (dynamic_cast<H*>(c.get()) && Usable(*c)) return c.get();
  return nullptr;
}

// Tests the target again at the moment of sending, since a handler called earlier in the same
// gesture may have disabled it.
template <typename H, typename F>
void Send(const Ref<Component>& target, F&& f) {
  if (Component* c = target.get())
    if (auto* h = dynamic_cast<H*>(c); h && Usable(*c)) f(*h);
}

}  // namespace

EventSystem::Pointer& EventSystem::Find(int pointerId) {
  for (Pointer& p : _pointers)
    if (p.data.pointerId == pointerId) return p;
  // Growing the vector can invalidate references to other entries, so callers must not hold one
  // across a Find for a new id.
  Pointer& p = _pointers.emplace_back();
  p.data.pointerId = pointerId;
  return p;
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
  for (const Pointer& p : _pointers)
    if (p.data.pointerId == pointerId) return &p.data;
  return nullptr;
}

bool EventSystem::isPressed(int pointerId) const {
  for (const Pointer& p : _pointers)
    if (p.data.pointerId == pointerId) return p.pressed;
  return false;
}

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out) {
  _ui.RaycastAll(screenPoint, out);
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) {
  return _ui.RaycastAll(screenPoint);
}

GameObject* EventSystem::FrontMost(Vector2 screenPoint) {
  // `_hits` is reused between calls to keep its capacity; the front object is read out before any
  // handler can trigger another raycast.
  _ui.RaycastAll(screenPoint, _hits);
  return _hits.empty() ? nullptr : _hits.front().gameObject;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
  const PointerEventData* data = pointer(pointerId);
  // An entry keeps its last position after release, so a lifted finger has to be ruled out here.
  if (!data || !isPressed(pointerId)) return false;
  return FrontMost(data->position) != nullptr;
}

void EventSystem::InjectPointer(int pointerId, Vector2 position, bool pressed) {
  Pointer& p = Find(pointerId);
  const bool wasPressed = p.pressed;
  // Must come before the position is overwritten, as it needs the old one.
  p.data.delta = position - p.data.position;
  p.data.position = position;
  // Handlers may inject further pointers (and so grow the list): work on the id.
  if (pressed && !wasPressed) {
    // The distance from where the pointer was last seen to where it lands is not movement.
    p.data.delta = {};
    Press(p);
  } else if (pressed) {
    Move(p);
  } else if (wasPressed) {
    Release(p);
  }
}

void EventSystem::Press(Pointer& p) {
  const int id = p.data.pointerId;
  p.pressed = true;
  p.data.pressPosition = p.data.position;
  p.data.dragging = false;
  p.data.useDragThreshold = true;
  GameObject* hit = FrontMost(p.data.position);
  Ref<Component> down = FindHandler<IPointerDownHandler>(hit);
  p.click = FindHandler<IPointerClickHandler>(hit);
  p.drag = FindHandler<IDragHandler>(hit);
  // With no down handler the click handler counts as pressed, so onPress is raised for it too.
  p.press = down ? down : p.click;
  p.data.pointerPress = p.press ? &p.press->gameObject() : nullptr;
  PointerEventData data = p.data;
  // A handler may release this pointer and reset its entry, so the component for onPress is held
  // separately.
  const Ref<Component> took = p.press;
  Send<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  if (Component* control = took.get()) onPress.Raise(id, *control);
  // `p` may dangle by now. Only the threshold flag is copied back from the handler's data, which
  // lets a down handler ask for drags to start at once.
  Pointer& after = Find(id);
  after.data.useDragThreshold = data.useDragThreshold;
}

void EventSystem::Move(Pointer& p) {
  if (!p.drag || (p.data.delta.x == 0 && p.data.delta.y == 0)) return;
  const int id = p.data.pointerId;
  if (!p.data.dragging) {
    const Vector2 moved = p.data.position - p.data.pressPosition;
    // Compares squares to avoid a root. With a threshold of 10, a move of (6, 7) gives 85 < 100
    // and waits, while (6, 8) gives 100 and starts the drag.
    if (p.data.useDragThreshold && moved.sqrMagnitude() < _dragThreshold * _dragThreshold) return;
    p.data.dragging = true;
    PointerEventData data = p.data;
    // Searched upwards from the drag handler's object, so a different component may receive the
    // begin.
    const Ref<Component> begin = FindHandler<IBeginDragHandler>(&p.drag->gameObject());
    Send<IBeginDragHandler>(begin, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
  }
  // Fetched again after the begin handler. If that handler released the pointer, `drag` is empty
  // and nothing is sent.
  Pointer& now = Find(id);
  PointerEventData data = now.data;
  Send<IDragHandler>(now.drag, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Release(Pointer& p) {
  p.pressed = false;
  // The entry is cleared before any handler runs, so one that injects the same pointer meets a
  // finished gesture; the rest works on these copies.
  const Ref<Component> press = p.press, click = p.click, drag = p.drag;
  const bool dragging = p.data.dragging;
  PointerEventData data = p.data;
  p.press.Reset();
  p.click.Reset();
  p.drag.Reset();
  p.data.dragging = false;
  p.data.pointerPress = nullptr;

  // The up goes to the press's up handler, looked up from where the press landed.
  if (press) {
    const Ref<Component> up = FindHandler<IPointerUpHandler>(&press->gameObject());
    Send<IPointerUpHandler>(up, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  }
  if (click) {
    GameObject* hit = FrontMost(data.position);
    // The search is repeated at the release point, so sliding from a button's label to its icon
    // still clicks if both lead to the same handler.
    if (FindHandler<IPointerClickHandler>(hit) == click.get()) {
      Send<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
      if (Component* clicked = click.get()) onClick.Raise(data.pointerId, *clicked);
    }
  }
  if (dragging && drag) {
    const Ref<Component> end = FindHandler<IEndDragHandler>(&drag->gameObject());
    Send<IEndDragHandler>(end, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
  }
}

void EventSystem::ReleaseAll() {
  // Goes by index because handlers run inside InjectPointer may add pointers, which would break
  // iterators.
  for (std::size_t i = 0; i < _pointers.size(); ++i)
    if (_pointers[i].pressed)
      InjectPointer(_pointers[i].data.pointerId, _pointers[i].data.position, false);
}

}  // namespace engine
