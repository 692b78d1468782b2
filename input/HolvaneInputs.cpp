/*
 * Turns reports from input actions into fields that can be polled and, for some actions, into
 * events. Awake registers this object in the world's registry and adds the handlers from one table
 * to the actions they are named with; OnDestroy takes them off again through the same table. A
 * report runs through its handler to a setter, which stores the value before it raises an event,
 * so a listener already reads the new state.
 */
#include "input/HolvaneInputs.h"

#include <array>

#include "engine/input/PlayerInput.h"
#include "engine/scene/World.h"
#include "framework/SingletonRegistry.h"

HolvaneInputs* HolvaneInputs::Instance(engine::World& world) {
  return Velmor::SingletonRegistry::Of(world).Find<HolvaneInputs>();
}

std::span<const HolvaneInputs::Binding> HolvaneInputs::Bindings() {
  // Static storage keeps the returned span valid after the call. The array's size must equal the
  // number of rows, as a spare entry would hold a null name and handler.
  static constexpr std::array<Binding, 17> kBindings{{
      {"Move", &HolvaneInputs::OnMove},
      {"Look", &HolvaneInputs::OnLook},
      {"Jump", &HolvaneInputs::OnJump},
      {"Sprint", &HolvaneInputs::OnSprint},
      {"Fire1", &HolvaneInputs::OnFire1},
      {"Fire2", &HolvaneInputs::OnFire2},
      {"Reload", &HolvaneInputs::OnReload},
      {"Knife1", &HolvaneInputs::OnKnife1},
      {"Knife2", &HolvaneInputs::OnKnife2},
      {"Grenade", &HolvaneInputs::OnGrenade},
      {"Inspect", &HolvaneInputs::OnInspect},
      {"Car", &HolvaneInputs::OnCar},
      {"Alpha1", &HolvaneInputs::OnAlpha1},
      {"Alpha2", &HolvaneInputs::OnAlpha2},
      {"Alpha3", &HolvaneInputs::OnAlpha3},
      {"Esc", &HolvaneInputs::OnEsc},
      {"Map", &HolvaneInputs::OnMap},
  }};
  return kBindings;
}

void HolvaneInputs::Awake() {
  Velmor::SingletonRegistry::Of(world()).Set(this);
  Listen(true);
}

void HolvaneInputs::OnDestroy() {
  Listen(false);
}

void HolvaneInputs::Listen(bool listen) {
  engine::PlayerInput* input = gameObject().GetComponent<engine::PlayerInput>();
  if (!input) return;
  for (const Binding& b : Bindings()) {
    engine::InputAction* action = input->FindAction(b.action);
    // An action the component does not have is passed over, and the remaining bindings still
    // connect.
    if (!action) continue;
    if (listen)
      action->reported.Add(this, b.handler);
    else
      action->reported.Remove(this, b.handler);
  }
}

void HolvaneInputs::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) Reset();
}

void HolvaneInputs::CarInput(bool value) {
  car = value;
  OnCarPress.Raise();
}

void HolvaneInputs::Alpha1Input(bool value) {
  alpha1 = value;
  OnPressWeaponsButton.Raise();
}

void HolvaneInputs::Alpha2Input(bool value) {
  alpha2 = value;
  OnPressWeaponsButton.Raise();
}

void HolvaneInputs::Alpha3Input(bool value) {
  alpha3 = value;
  OnPressWeaponsButton.Raise();
}

void HolvaneInputs::EscInput(bool value) {
  esc = value;
  OnEscPress.Raise();
}

void HolvaneInputs::MapInput(bool value) {
  map = value;
  OnMapPress.Raise();
}

void HolvaneInputs::Reset() {
  move = look = engine::Vector2::zero();
  jump = sprint = fire1 = fire2 = reload = knife1 = knife2 = grenade = inspect = false;
  car = alpha1 = alpha2 = alpha3 = esc = map = false;
}
