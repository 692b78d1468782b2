/*
 * Turns the weapon choices in the player's record into actual weapons from the configuration and
 * shows them on the spawning screen. GetWeaponsList is the shared step: OnInit and OnChangeWeapon
 * both send its result to the screen, while OnKeepWeapon skips it because nothing changed.
 */
#include "Source/Scripts/Systems/SelectWeaponSystem.h"

#include <stdexcept>

#include "engine/scene/World.h"
#include "framework/Bootstrap.h"
#include "framework/GameConfig.h"
#include "framework/PlayerData.h"

namespace {
// The first weapon id; WeaponInfo::Id - kFirstId is a gun's place in WeaponsMaxAmmo.
constexpr int kFirstId = 11;
}  // namespace

std::span<const Velmor::WeaponInfo> SelectWeaponSystem::GetAllWeaponsByType(WeaponType type) const {
  if (!config) return {};
  switch (type) {
    case WeaponType::First:
      return config->FirstWeapon;
    case WeaponType::Second:
      return config->SecondWeapon;
    case WeaponType::Third:
      return config->ThirdWeapon;
    case WeaponType::Throw:
      return config->ThrowWeapon;
  }
  return {};
}

std::array<Velmor::WeaponInfo, SelectWeaponSystem::kKinds> SelectWeaponSystem::GetWeaponsList()
    const {
  std::array<Velmor::WeaponInfo, kKinds> list;
  for (std::size_t kind = 0; kind < kKinds; ++kind) {
    // The kind serves as enum value, index into the stored choices and place in the result, so the
    // three orders must agree.
    const auto table = GetAllWeaponsByType(static_cast<WeaponType>(kind));
    // A null config ends here too, since its tables come back empty; front() below needs at least
    // one entry.
    if (table.empty())
      throw std::logic_error("SelectWeaponSystem: the configuration has no weapon of kind " +
                             std::to_string(kind));
    const int chosen = player && kind < player->Weapons.size() ? player->Weapons[kind] : 0;
    list[kind] = chosen >= 0 && static_cast<std::size_t>(chosen) < table.size()
                     ? table[static_cast<std::size_t>(chosen)]
                     : table.front();
  }
  return list;
}

void SelectWeaponSystem::OnInit() {
  if (SpawningUIScreen* spawning = screen.get()) spawning->SetWeapons(GetWeaponsList());
  // The first capacity alone marks a fresh profile; if it is not zero, nothing is filled or saved.
  if (!player || player->WeaponsMaxAmmo.empty() || player->WeaponsMaxAmmo[0] != 0) return;
  // A fresh profile: every gun starts with one upgrade step of reserve.
  for (const WeaponType kind : {WeaponType::First, WeaponType::Second, WeaponType::Third})
    for (const Velmor::WeaponInfo& weapon : GetAllWeaponsByType(kind)) {
      // Id 11 gives place 0 and Id 14 place 3; Id 10 gives -1 and is skipped.
      const int place = weapon.Id - kFirstId;
      if (place < 0 || static_cast<std::size_t>(place) >= player->WeaponsMaxAmmo.size()) continue;
      int& capacity = player->WeaponsMaxAmmo[static_cast<std::size_t>(place)];
      if (capacity == 0) capacity = weapon.UpgradeAmmoStep;
    }
  Velmor::Bootstrap::Require(world()).SaveGame();
}

void SelectWeaponSystem::OnChangeWeapon() {
  // Saved first, so the choice is kept even without a spawning screen.
  Velmor::Bootstrap::Require(world()).SaveGame();
  if (SpawningUIScreen* spawning = screen.get()) {
    spawning->SetWeapons(GetWeaponsList());
    spawning->OnWeaponChanged();
  }
}

void SelectWeaponSystem::OnKeepWeapon() {
  if (SpawningUIScreen* spawning = screen.get()) spawning->OnWeaponChanged();
}
