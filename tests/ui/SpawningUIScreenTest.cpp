/*
 * Checks the reserve ammunition a profile holds after start-up, in the player's data and in the
 * stored record, and the weapon names on the spawning screen's cards. An empty profile is filled
 * from the config's gun tables, while one already begun stays untouched.
 */
#include <gtest/gtest.h>

#include "BootWorld.h"
#include "Source/Scripts/Systems/SelectWeaponSystem.h"
#include "engine/ui/Text.h"
#include "framework/GameConfig.h"

namespace {

TEST(Loadout, AFreshProfileGetsOneUpgradeStepOfEveryGunAndTheCardsNameTheChoice) {
  BootWorld boot;
  const Velmor::GameConfig& config = *boot.bootstrap().config;
  const std::vector<int> stored = boot.Stored()["WeaponsMaxAmmo"];
  int guns = 0;
  for (const auto* table : {&config.FirstWeapon, &config.SecondWeapon, &config.ThirdWeapon})
    for (const Velmor::WeaponInfo& gun : *table) {
      // A gun's entry is its id less 11, so gun 13 uses entry 2.
      EXPECT_EQ(boot.player().WeaponsMaxAmmo.at(gun.Id - 11), gun.UpgradeAmmoStep) << gun.Name;
      EXPECT_EQ(stored.at(gun.Id - 11), gun.UpgradeAmmoStep) << gun.Name << " is saved";
      ++guns;
    }
  // Holds only if no gun has a step of 0, which would add a zero.
  EXPECT_EQ(std::count(stored.begin(), stored.end(), 0), Velmor::PlayerData::kGuns - guns)
      << "no other entry";

  // The four cards of the spawning screen show the chosen weapon of each kind.
  const auto chosen = boot.bootstrap().GetSystem<SelectWeaponSystem>().GetWeaponsList();
  for (std::size_t kind = 0; kind < chosen.size(); ++kind) {
    const engine::GameObject* card = boot.Find("Weapon" + std::to_string(kind));
    ASSERT_NE(card, nullptr);
    const engine::Transform* name = card->transform().Find("Name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->gameObject().GetComponent<engine::Text>()->text(), chosen[kind].Name);
  }
}

TEST(Loadout, AProfileWithTheFirstCapacitySetIsLeftAsItIs) {
  BootWorld boot(R"({"WeaponsMaxAmmo":[5,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]})");
  // A non-zero entry 0 alone stops the filling, so 5 is followed by zeros.
  std::vector<int> expected(Velmor::PlayerData::kGuns, 0);
  expected[0] = 5;
  EXPECT_EQ(boot.player().WeaponsMaxAmmo, expected) << "even the zero entries further on";
}

}  // namespace
