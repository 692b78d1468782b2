#pragma once

#include <string>

namespace engine {
class EventSystem;
class RectTransform;
class World;
}  // namespace engine

// Presses interface elements by their object name, as a finger would: a pointer press and
// release at the element's centre through the event system, so the click goes to whatever a
// person would have hit there. For the playtester and the input scripts' clicks.
class UiClicker {
 public:
  // A pointer of its own, apart from the mouse and the fingers.
  static constexpr int kPointer = 1000;

  UiClicker(engine::World& world, engine::EventSystem& events) : _world(world), _events(events) {}

  // The active, shown element with that name (laid out), or null.
  engine::RectTransform* Find(const std::string& name) const;
  // Presses and releases at its centre; throws std::runtime_error naming the element when
  // there is no such element or it is hidden.
  void Click(const std::string& name);

 private:
  engine::World& _world;
  engine::EventSystem& _events;
};
