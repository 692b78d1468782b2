/*
 * Start makes one gun per slot from the weapon list and subscribes to the weapons button. A press
 * then goes through OnWeaponsClick to TurnOn, which writes the choice into the shared WeaponData
 * and activates the matching gun object. Trigger and collision contacts meet in PickUpAmmo, which
 * works on the gun last stored in _currentWeapon. Start has to come before TurnOn, because it
 * fills the list that the weapon ids are read from.
 */
#include "Source/Scripts/Game/Characters/Player/PlayerWeapons.h"

#include <stdexcept>
#include <string>

#include "Source/Scripts/Constants.h"
#include "Source/Scripts/Game/AmmoBox.h"
#include "Source/Scripts/Game/Characters/Character.h"
#include "Source/Scripts/Game/Characters/Player/PlayerWeapon.h"
#include "Source/Scripts/Systems/SelectWeaponSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/World.h"
#include "framework/Bootstrap.h"
#include "framework/GameData.h"
#include "input/HolvaneInputs.h"

void PlayerWeapons::Start() {
  engine::World& w = world();
  _input = HolvaneInputs::Instance(w);
  if (HolvaneInputs* input = _input.get())
    input->OnPressWeaponsButton.Add(this, &PlayerWeapons::OnWeaponsClick);
  Velmor::Bootstrap& bootstrap = Velmor::Bootstrap::Require(w);
  _weapons = bootstrap.GetSystem<SelectWeaponSystem>().GetWeaponsList();
  engine::Ref<PlayerWeapon>* guns[kSlots] = {&_firstPlayerWeapon, &_secondPlayerWeapon,
                                             &_thirdPlayerWeapon};
  for (int slot = 0; slot < kSlots; ++slot) {
    const Velmor::WeaponInfo& info = _weapons[static_cast<std::size_t>(slot)];
    if (!info.Prefab)
      throw std::logic_error("PlayerWeapons: weapon " + std::to_string(info.Id) + " (" + info.Name +
                             ") has no template");
    engine::GameObject& gun = w.Instantiate(*info.Prefab, _parent.get());
    PlayerWeapon* weapon = gun.GetComponent<PlayerWeapon>();
    if (!weapon)
      throw std::logic_error("PlayerWeapons: the template of weapon " + std::to_string(info.Id) +
                             " (" + info.Name + ") has no PlayerWeapon");
    weapon->input = _input;
    *guns[slot] = weapon;
  }
  Velmor::WeaponData& data = bootstrap.GameData()->WeaponData;
  // Two different numbers: CurrentWeaponId holds the slot, 0 to 2, while
  // PlayerCurrentWeaponPrefabId holds the Id from the weapon's own entry.
  data.CurrentWeaponId = 0;
  data.PlayerCurrentWeaponPrefabId = _weapons[0].Id;
  _currentWeapon = _firstPlayerWeapon;
  _firstPlayerWeapon->gameObject().SetActive(true);
}

void PlayerWeapons::OnDestroy() {
  if (HolvaneInputs* input = _input.get())
    input->OnPressWeaponsButton.Remove(this, &PlayerWeapons::OnWeaponsClick);
}

PlayerWeapon* PlayerWeapons::weapon(int slot) const {
  // A slot outside 0 to 2 gives null, so callers test the result before using it.
  switch (slot) {
    case 0:
      return _firstPlayerWeapon.get();
    case 1:
      return _secondPlayerWeapon.get();
    case 2:
      return _thirdPlayerWeapon.get();
    default:
      return nullptr;
  }
}

void PlayerWeapons::OnWeaponsClick() {
  const Character* character = gameObject().GetComponent<Character>();
  // The press is dropped when both vehicle and driver are set; with a vehicle but no driver set,
  // the gun still changes.
  if (character && character->VehicleData.vehicle && character->VehicleData.driver) return;
  Velmor::WeaponData& data = Velmor::Bootstrap::Require(world()).GameData()->WeaponData;
  // Slot 0 leads to 1 and 1 to 2; from 2 the sum is 3, which wraps to 0.
  const int slot = data.CurrentWeaponId + 1 > 2 ? 0 : data.CurrentWeaponId + 1;
  if (HolvaneInputs* input = _input.get()) {
    input->alpha1 = slot == 0;
    input->alpha2 = slot == 1;
    input->alpha3 = slot == 2;
  }
  TurnOn(slot);
}

void PlayerWeapons::TurnOn(int slot) {
  Velmor::WeaponData& data = Velmor::Bootstrap::Require(world()).GameData()->WeaponData;
  data.PlayerCurrentWeaponPrefabId = _weapons[static_cast<std::size_t>(slot)].Id;
  data.CurrentWeaponId = slot;
  // One pass shows the chosen gun and puts the others away, so it also brings a gun back after
  // Hide.
  for (int other = 0; other < kSlots; ++other)
    if (PlayerWeapon* gun = weapon(other)) gun->gameObject().SetActive(other == slot);
  _currentWeapon = weapon(slot);
}

// WeaponData and _currentWeapon stay as they were, so ammunition picked up meanwhile still goes to
// the hidden gun.
void PlayerWeapons::Hide() {
  for (int slot = 0; slot < kSlots; ++slot)
    if (PlayerWeapon* gun = weapon(slot)) gun->gameObject().SetActive(false);
}

void PlayerWeapons::OnTriggerEnter(engine::Collider& other) {
  PickUpAmmo(other.gameObject());
}

void PlayerWeapons::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.collider) PickUpAmmo(collision.collider->gameObject());
}

void PlayerWeapons::PickUpAmmo(engine::GameObject& box) {
  if (!box.CompareTag(Constants::AMMO_BOX_TAG)) return;
  PlayerWeapon* gun = _currentWeapon.get();
  // The box is used up after the gun has accepted the ammunition; a refusal leaves it lying for
  // later.
  if (!gun || !gun->TryPickUpAmmo()) return;
  if (AmmoBox* ammo = box.GetComponent<AmmoBox>()) ammo->DestroyId();
}
