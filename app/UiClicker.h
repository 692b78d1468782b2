#pragma once

#include <map>
#include <string>

#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"

namespace engine {
class EventSystem;
class InputSystem;
class RectTransform;
class World;
}  // namespace engine

// Presses interface elements by their object name, as a finger would: a pointer press and
// release at the element's centre (or at a point of it) through the event system, so the press
// goes to whatever a person would have hit there. For the playtester and the input scripts.
class UiClicker {
 public:
  // A pointer of its own, apart from the mouse and the fingers.
  static constexpr int kPointer = 1000;

  UiClicker(engine::World& world, engine::EventSystem& events) : _world(world), _events(events) {}

  // From now on presses are taps of a finger of its own, given to the input as the platform's
  // finger events are, so they reach the interface in the next frame as a real finger's would.
  void UseFingers(engine::InputSystem& input) { _fingers = &input; }
  // A finger's tap is on its way and the interface has not had all of it yet.
  bool landing() const;

  // The active, shown element with that name (laid out), or null. A name may be a path of names
  // ("WeaponEntry17/UnlockButton") for an element whose own name is not unique: the others
  // name objects above it.
  engine::RectTransform* Find(const std::string& name) const;
  // Presses and releases at its centre; throws std::runtime_error naming the element when
  // there is no such element or it is hidden.
  void Click(const std::string& name);
  // A press held at a screen point (a slider set where it is pressed) until Release.
  void Press(engine::Vector2 at);
  void Release();
  bool pressed() const { return _pressed; }

  // What was done, for whoever records a session: a click by name, a press and a release by
  // screen point.
  engine::Event<const std::string&> onClick;
  engine::Event<engine::Vector2, bool> onPointer;

 private:
  engine::World& _world;
  engine::EventSystem& _events;
  // Where each name was last found: the playtester looks for the same buttons every frame, and a
  // walk over every interface rectangle each time would cost a match several per cent.
  mutable std::map<std::string, engine::Ref<engine::RectTransform>, std::less<>> _found;
  bool _pressed = false;
  engine::Vector2 _at;
  engine::InputSystem* _fingers = nullptr;
  long _landedAt = 0;  // the frame after which the last finger event has been handled
  void Pointer(engine::Vector2 at, bool pressed);
};
