#include "Source/Scripts/UI/SelectWeaponUIPanel.h"

#include <string>

#include "Source/Scripts/Systems/SelectWeaponSystem.h"
#include "engine/scene/World.h"
#include "framework/Bootstrap.h"
#include "framework/PlayerData.h"

void SelectWeaponUIPanel::Awake() {
  if (engine::Button* back = _back.get()) back->onClick.Add(this, &SelectWeaponUIPanel::Back);
}

void SelectWeaponUIPanel::OnDestroy() {
  if (engine::Button* back = _back.get()) back->onClick.Remove(this, &SelectWeaponUIPanel::Back);
}

void SelectWeaponUIPanel::OnShow() {
  // Shown again while shown: the list is made afresh, not doubled.
  Clear();
  engine::World& w = world();
  const SelectWeaponSystem& loadout = Velmor::Bootstrap::Require(w).GetSystem<SelectWeaponSystem>();
  const bool big = WeaponType == ::WeaponType::First || WeaponType == ::WeaponType::Third;
  const WeaponSelectableItem* original = (big ? _bigItem : _smallItem).get();
  if (!original) throw std::logic_error("SelectWeaponUIPanel: no entry template");
  engine::Transform* parent = _parent.get();
  // The weapon the loadout holds now is marked; a kind never chosen holds its first.
  const std::vector<int>& weapons = Velmor::Bootstrap::Require(w).PlayerData()->Weapons;
  const auto kind = static_cast<std::size_t>(WeaponType);
  const int current = kind < weapons.size() ? weapons[kind] : 0;
  int index = 0;
  for (const Velmor::WeaponInfo& weapon : loadout.GetAllWeaponsByType(WeaponType)) {
    engine::GameObject& copy = w.Instantiate(original->gameObject(), parent);
    copy.SetName(kEntryPrefix + std::to_string(weapon.Id));
    copy.SetActive(true);
    WeaponSelectableItem& item = *copy.GetComponent<WeaponSelectableItem>();
    item.SetChosen(index == current);
    item.Initialize(weapon, index++);
    item.OnSelect.Add(this, &SelectWeaponUIPanel::OnSelectItem);
    _spawnedItems.emplace_back(&item);
  }
}

void SelectWeaponUIPanel::OnHide() {
  Clear();
}

void SelectWeaponUIPanel::Clear() {
  engine::World& w = world();
  for (auto it = _spawnedItems.rbegin(); it != _spawnedItems.rend(); ++it) {
    WeaponSelectableItem* item = it->get();
    if (!item) continue;
    item->OnSelect.Remove(this, &SelectWeaponUIPanel::OnSelectItem);
    // Out of sight and out of reach at once; gone at the end of the frame (the press that got
    // here may still be running on one of them).
    item->gameObject().SetActive(false);
    w.Destroy(item->gameObject());
  }
  _spawnedItems.clear();
}

void SelectWeaponUIPanel::OnSelectItem(int index) {
  Velmor::Bootstrap& bootstrap = Velmor::Bootstrap::Require(world());
  std::vector<int>& chosen = bootstrap.PlayerData()->Weapons;
  const auto kind = static_cast<std::size_t>(WeaponType);
  if (chosen.size() <= kind) chosen.resize(Velmor::PlayerData::kWeaponSlots, 0);
  chosen[kind] = index;
  bootstrap.GetSystem<SelectWeaponSystem>().OnChangeWeapon();
}

void SelectWeaponUIPanel::Back() {
  Velmor::Bootstrap::Require(world()).GetSystem<SelectWeaponSystem>().OnKeepWeapon();
}
