#pragma once

#include <array>
#include <span>

#include "Source/Scripts/UI/SpawningUIScreen.h"
#include "Source/Scripts/UI/WeaponType.h"
#include "framework/GameSystemWithScreen.h"
#include "framework/WeaponInfo.h"

// The loadout: one weapon of each kind, turned from the stored choice into the weapons of the
// next life. It fills the ammunition capacities of a fresh profile and records a changed choice.
class SelectWeaponSystem : public Velmor::GameSystemWithScreen<SpawningUIScreen> {
  FLAGFALL_REFLECT(SelectWeaponSystem, Velmor::GameSystemWithScreen<SpawningUIScreen>)

 public:
  static constexpr std::size_t kKinds = 4;

  void OnInit() override;

  // The chosen first, second, third and throw weapon. A stored choice outside its table (a
  // table that shrank, a damaged record) falls back to the table's first weapon.
  std::array<Velmor::WeaponInfo, kKinds> GetWeaponsList() const;
  // The configuration table of that kind; empty for any other value.
  std::span<const Velmor::WeaponInfo> GetAllWeaponsByType(WeaponType type) const;
  // Saves the changed choice and shows it on the spawning screen.
  void OnChangeWeapon();
  // Back from a weapon list to the loadout, the choice as it was.
  void OnKeepWeapon();
};
