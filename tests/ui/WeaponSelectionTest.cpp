// The spawning screen's weapon lists: unlocking a weapon by rewarded advertisements, raising
// its reserve, and choosing it for the loadout.
#include <gtest/gtest.h>

#include "OnLoadout.h"
#include "Source/Scripts/UI/PreviewWeaponsUIPanel.h"
#include "Source/Scripts/UI/SelectedWeaponPreviewItem.h"
#include "engine/core/JsonFile.h"

namespace {

TEST(WeaponList, AWeaponUnlocksAfterItsRewardsAndCanBeChosenAtOnce) {
  OnLoadout m;
  m.Open("First");
  ASSERT_TRUE(m.list().IsShowed());
  EXPECT_FALSE(m.Get<PreviewWeaponsUIPanel>("Loadout").IsShowed());

  // Needing no reward: unlocked at first sight, nothing to unlock, its reserve shown.
  const OrvessaStudio::UnlockableItemData* rifle = m.Record(11);
  ASSERT_NE(rifle, nullptr);
  EXPECT_TRUE(rifle->IsUnlocked);
  EXPECT_FALSE(m.Shown(11, "UnlockButton"));
  EXPECT_FALSE(m.Shown(11, "Lock"));
  EXPECT_TRUE(m.Shown(11, "Ammo"));
  EXPECT_TRUE(m.Selectable(11));
  EXPECT_NE(m.Stored()["UnlockableItemsData"].dump().find(R"({"Id":11,"RewardsCount":0,)"),
            std::string::npos)
      << "the new record is saved";

  // Needing three: each advertisement counts, the third unlocks, once.
  auto& sniper = *m.InEntry(13, "")->GetComponent<OrvessaStudio::UnlockableItem>();
  int unlocks = 0;
  sniper.OnUnlockItem.Add([&] { ++unlocks; });
  EXPECT_EQ(m.TextIn(13, "UnlockButton/Label"), "0/3");
  EXPECT_FALSE(m.Selectable(13));
  for (int watched = 1; watched <= 3; ++watched) {
    EXPECT_TRUE(m.Shown(13, "Lock"));
    EXPECT_FALSE(m.Shown(13, "Ammo"));
    m.PressIn(13, "UnlockButton");
    EXPECT_EQ(m.Record(13)->RewardsCount, watched);
    if (watched < 3) {
      EXPECT_EQ(m.TextIn(13, "UnlockButton/Label"), std::to_string(watched) + "/3");
    }
  }
  EXPECT_TRUE(m.Record(13)->IsUnlocked);
  EXPECT_EQ(unlocks, 1);
  EXPECT_FALSE(m.Shown(13, "UnlockButton"));
  EXPECT_FALSE(m.Shown(13, "Lock"));
  EXPECT_TRUE(m.Shown(13, "Ammo"));
  EXPECT_TRUE(m.Selectable(13)) << "with the list still open";
  EXPECT_EQ(m.Stored()["UnlockableItemsData"].dump().find(R"({"Id":13,"RewardsCount":3,)") !=
                std::string::npos,
            true);

  // A reward for an id no item has changes nothing.
  const auto before = m.player().UnlockableItemsData;
  m.ads().ShowRewarded(99);
  m.Frames(3);
  ASSERT_EQ(m.player().UnlockableItemsData.size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i)
    EXPECT_EQ(m.player().UnlockableItemsData[i].RewardsCount, before[i].RewardsCount);

  // Chosen: stored, saved, and the loadout back with it.
  m.PressIn(13, "");
  EXPECT_FALSE(m.list().IsShowed());
  EXPECT_TRUE(m.Get<PreviewWeaponsUIPanel>("Loadout").IsShowed());
  EXPECT_EQ(m.player().Weapons[0], 2);
  EXPECT_EQ(m.Stored()["Weapons"][0], 2);
  EXPECT_EQ(m.Get<SelectedWeaponPreviewItem>("WeaponKindFirstButton").Weapon().Id, 13);
}

// A locked weapon cannot be chosen; the back button leaves the list with the choice as it was.
TEST(WeaponList, ALockedWeaponCannotBeChosenAndBackKeepsTheChoice) {
  OnLoadout m;
  m.Open("First");
  m.PressIn(12, "");
  EXPECT_TRUE(m.list().IsShowed());
  EXPECT_EQ(m.player().Weapons[0], 0);
  m.Press("WeaponListBackButton");
  EXPECT_FALSE(m.list().IsShowed());
  EXPECT_TRUE(m.Get<PreviewWeaponsUIPanel>("Loadout").IsShowed());
  EXPECT_EQ(m.player().Weapons[0], 0);
  EXPECT_EQ(m.Get<SelectedWeaponPreviewItem>("WeaponKindFirstButton").Weapon().Id, 11);
}

// The weapon the loadout holds is marked in its kind's list, and only it; after another is
// chosen, the list opened again marks that one.
TEST(WeaponList, MarksTheWeaponNowChosen) {
  OnLoadout m(R"({"LoadLevelSettings":{"botsCount":0},"Weapons":[0,0,1,0],
                  "UnlockableItemsData":[{"Id":17,"RewardsCount":4,"IsUnlocked":true}]})");
  const auto marked = [&](int weaponId) { return m.Shown(weaponId, "Chosen"); };
  m.Open("First");
  EXPECT_TRUE(marked(11));
  for (const int other : {12, 13, 14})
    EXPECT_FALSE(marked(other)) << other;
  m.Press("WeaponListBackButton");

  m.Open("Third");
  EXPECT_FALSE(marked(16));
  EXPECT_TRUE(marked(17)) << "the stored choice, not the first of the kind";
  m.PressIn(16, "");
  m.Open("Third");
  EXPECT_TRUE(marked(16));
  EXPECT_FALSE(marked(17));
}

// The list hidden and shown again within one frame: the entries on their way out must not
// count the reward their successors count.
TEST(WeaponList, AnEntryMadeAgainCountsARewardOnce) {
  OnLoadout m;
  m.Open("First");
  m.list().HideElement();
  m.list().ShowElement();
  m.ads().ShowRewarded(12);
  m.Frames(3);
  EXPECT_EQ(m.Record(12)->RewardsCount, 1);
  EXPECT_EQ(m.TextIn(12, "UnlockButton/Label"), "1/2");
}

// The rifle's step is 60 and its cap 300: from 270 one advertisement gives 330, past the cap,
// and its button goes; another weapon's upgrade leaves it alone.
TEST(AmmunitionUpgrade, OneAdvertisementRaisesTheReserveOneStepAndTheButtonGoesAtTheCap) {
  OnLoadout m(R"({"LoadLevelSettings":{"botsCount":0},
                  "WeaponsMaxAmmo":[270,16,10,10,24,6,4,0,0,0,0,0,0,0,0,0,0]})");
  m.Open("First");
  EXPECT_EQ(m.TextIn(11, "Ammo/Current"), "270");
  EXPECT_EQ(m.TextIn(11, "Ammo/UpgradeAmmoButton/Label"), "+60");
  m.ads().ShowRewarded(101);  // the shotgun's upgrade
  m.Frames(3);
  EXPECT_EQ(m.player().WeaponsMaxAmmo[0], 270);
  m.PressIn(11, "Ammo/UpgradeAmmoButton");
  EXPECT_EQ(m.player().WeaponsMaxAmmo[0], 330);
  EXPECT_EQ(m.Stored()["WeaponsMaxAmmo"][0], 330);
  EXPECT_EQ(m.TextIn(11, "Ammo/Current"), "330");
  EXPECT_FALSE(m.Shown(11, "Ammo/UpgradeAmmoButton"));
}

// A thrown weapon has no reserve capacity, whatever its MaxAmmo: no upgrade is offered.
TEST(AmmunitionUpgrade, AThrownWeaponOffersNone) {
  OnLoadout m;
  m.Open("Throw");
  ASSERT_NE(m.InEntry(1, ""), nullptr);
  EXPECT_FALSE(m.Shown(1, "Ammo"));
  EXPECT_TRUE(m.Selectable(1));
}

// With three weapons of the second kind, choosing the third stores index 2 for that kind, and
// its card shows that weapon's icon.
TEST(WeaponList, ChoosingTheThirdOfTheSecondKindStoresItsIndex) {
  TempDir configs;
  engine::Json config = engine::JsonFile::Read(std::filesystem::path(FLAGFALL_ASSETS_DIR) /
                                               "settings/GameConfig.json");
  // The sniper rifles move from the first kind to the second: the ids keep their order.
  engine::Json& first = config["FirstWeapon"];
  config["SecondWeapon"].insert(config["SecondWeapon"].begin(), first.begin() + 2, first.end());
  first.erase(first.begin() + 2, first.end());
  const std::string file = configs.Write("GameConfig.json", config.dump()).string();
  OnLoadout m(R"({"LoadLevelSettings":{"botsCount":0}})", [&](engine::Json& scene) {
    (*FindComponent(scene["objects"][0], "Bootstrap"))["config"] = file;
  });
  m.Open("Second");
  ASSERT_EQ(m.list().spawnedItems().size(), 3u);
  m.PressIn(15, "");
  EXPECT_EQ(m.player().Weapons[1], 2);
  EXPECT_EQ(m.Stored()["Weapons"][1], 2);
  const auto& card = m.Get<SelectedWeaponPreviewItem>("WeaponKindSecondButton");
  EXPECT_EQ(card.Weapon().Id, 15);
  EXPECT_EQ(m.Find("WeaponKindSecondButton")
                ->transform()
                .Find("Icon")
                ->gameObject()
                .GetComponent<engine::UiImage>()
                ->sprite()
                .path(),
            "icons/weapon_pistol.png");
}

}  // namespace
