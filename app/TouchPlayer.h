#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "input/HolvaneInputs.h"

namespace engine {
class InputSystem;
class World;
}  // namespace engine
class UiClicker;

// The playtester's hands on a touch screen. The playtester writes what it wants into an input
// state of its own (intent()), as it would write the game's; after each of its frames this turns
// that into fingers for the next frame's input: a thumb on the stick for `move`, a finger
// dragging on open screen for `look`, holds and taps on the buttons for the rest. Fingers go in
// as the platform's finger events do, so the game's input state is only ever written by the
// on-screen controls. Like a person it has few fingers: while the view must turn, one other
// finger at most stays down, since a third stops the look.
class TouchPlayer {
 public:
  TouchPlayer(engine::World& world, engine::InputSystem& input, UiClicker& clicker);
  ~TouchPlayer();
  TouchPlayer(const TouchPlayer&) = delete;
  TouchPlayer& operator=(const TouchPlayer&) = delete;

  HolvaneInputs& intent() { return _intent; }
  // After the playtester's frame on the battlefield.
  void Play();
  // Every finger up and nothing wanted (a new screen, a death).
  void Lift();

 private:
  enum Finger { Stick, Look, Fire, Aim, Reload, Grenade, Jump, Sprint, Swap, Fingers };
  struct Hold {
    bool down = false;
    engine::Vector2 at;
  };

  void Put(Finger finger, bool down, engine::Vector2 at);
  // The centre of the shown control with that name, or false.
  bool Centre(const char* name, engine::Vector2& at) const;
  void HoldButton(Finger finger, const char* name, bool wanted);
  void PlayStick(bool wanted);
  void PlayLook(engine::Vector2 pixels);
  void OnWeaponsButton();

  engine::World& _world;
  engine::InputSystem& _input;
  UiClicker& _clicker;
  HolvaneInputs _intent;
  engine::EventToken _weaponsToken;
  std::array<Hold, Fingers> _holds{};
  bool _switchWanted = false;
};
