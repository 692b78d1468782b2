#pragma once

#include <span>

#include "engine/core/Event.h"
#include "engine/input/InputContext.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Reflect.h"

namespace engine {
class PlayerInput;
class World;
}  // namespace engine

// The player's intentions during a match, in one place. The player-input component on the same
// object reports each action to its handler (On...); the on-screen controls call the setters
// (...Input). Consumers poll the fields every frame; the car, slot, pause and map actions also
// raise an event on every report, and each raise counts as one press. Losing the application's
// focus releases everything at once.
class HolvaneInputs : public engine::Behaviour {
  FLAGFALL_REFLECT(HolvaneInputs, engine::Behaviour)

 public:
  // The most recently created input state; null before the first and once it is destroyed.
  static HolvaneInputs* Instance(engine::World& world);

  engine::Vector2 move;  // x strafe (right +), y forward (+)
  engine::Vector2 look;  // this frame's look delta: x yaw, y pitch
  bool jump = false;
  bool sprint = false;
  bool fire1 = false;
  bool fire2 = false;
  bool reload = false;
  bool knife1 = false;
  bool knife2 = false;
  bool grenade = false;
  bool inspect = false;
  bool car = false;
  engine::Event<> OnCarPress;
  bool alpha1 = false;
  bool alpha2 = false;
  bool alpha3 = false;
  engine::Event<> OnPressWeaponsButton;
  bool esc = false;
  engine::Event<> OnEscPress;
  bool map = false;
  engine::Event<> OnMapPress;

  // --- the player-input component's handlers, by action name
  void OnMove(const engine::InputContext& c) { MoveInput(c.ReadVector2()); }
  void OnLook(const engine::InputContext& c) { LookInput(c.ReadVector2()); }
  void OnJump(const engine::InputContext& c) { JumpInput(c.isPressed()); }
  void OnSprint(const engine::InputContext& c) { SprintInput(c.isPressed()); }
  void OnFire1(const engine::InputContext& c) { Fire1Input(c.isPressed()); }
  void OnFire2(const engine::InputContext& c) { Fire2Input(c.isPressed()); }
  void OnReload(const engine::InputContext& c) { ReloadInput(c.isPressed()); }
  void OnKnife1(const engine::InputContext& c) { Knife1Input(c.isPressed()); }
  void OnKnife2(const engine::InputContext& c) { Knife2Input(c.isPressed()); }
  void OnGrenade(const engine::InputContext& c) { GrenadeInput(c.isPressed()); }
  void OnInspect(const engine::InputContext& c) { InspectInput(c.isPressed()); }
  void OnCar(const engine::InputContext& c) { CarInput(c.isPressed()); }
  void OnAlpha1(const engine::InputContext& c) { Alpha1Input(c.isPressed()); }
  void OnAlpha2(const engine::InputContext& c) { Alpha2Input(c.isPressed()); }
  void OnAlpha3(const engine::InputContext& c) { Alpha3Input(c.isPressed()); }
  void OnEsc(const engine::InputContext& c) { EscInput(c.isPressed()); }
  void OnMap(const engine::InputContext& c) { MapInput(c.isPressed()); }

  // --- setters with the same effect; the evented ones raise whatever the value
  void MoveInput(engine::Vector2 value) { move = value; }
  void LookInput(engine::Vector2 value) { look = value; }
  void JumpInput(bool value) { jump = value; }
  void SprintInput(bool value) { sprint = value; }
  void Fire1Input(bool value) { fire1 = value; }
  void Fire2Input(bool value) { fire2 = value; }
  void ReloadInput(bool value) { reload = value; }
  void Knife1Input(bool value) { knife1 = value; }
  void Knife2Input(bool value) { knife2 = value; }
  void GrenadeInput(bool value) { grenade = value; }
  void InspectInput(bool value) { inspect = value; }
  void CarInput(bool value);
  void Alpha1Input(bool value);
  void Alpha2Input(bool value);
  void Alpha3Input(bool value);
  void EscInput(bool value);
  void MapInput(bool value);

  // Zero vectors and every button released; no event.
  void Reset();

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool hasFocus) override;

 private:
  using Handler = void (HolvaneInputs::*)(const engine::InputContext&);
  struct Binding {
    const char* action;
    Handler handler;
  };
  static std::span<const Binding> Bindings();
  // Adds or removes the handlers on the player-input component of this object, if any.
  void Listen(bool listen);
};
