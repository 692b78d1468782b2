/*
 * Checks the records that hold a running game, and the weapon configuration loaded from an asset.
 * The game data tests attach listeners, assign through the setters and count what was heard,
 * including after the match record has been swapped for a new one. The configuration test writes
 * one good and one bad file and loads both by path; unlike the saved player record, a bad value
 * here refuses the whole file.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/LoadError.h"
#include "framework/FrameworkTypes.h"
#include "framework/GameConfig.h"
#include "framework/GameData.h"
#include "support/TestWorld.h"

namespace {

TEST(Records, SettersAnnounceEveryAssignment) {
  Velmor::GameData game;
  std::vector<std::string> heard;
  game.WeaponData.OnValueChanged.Add([&](int ammo, int total) {
    heard.push_back(std::to_string(ammo) + "/" + std::to_string(total));
  });
  game.MatchData->OnValueChanged.Add([&] { heard.push_back("match"); });
  // Listeners get both numbers whichever setter ran: the total goes to 90 while the ammo is still
  // 0, giving "0/90".
  game.WeaponData.SetTotalAmmo(90);
  game.WeaponData.SetAmmo(0);  // unchanged, still announced
  game.WeaponData.SetAmmo(30);
  game.MatchData->SetBlueTeamKills(1);  // no state needs to be Game
  game.MatchData->SetRedTeamKills(0);
  EXPECT_EQ(heard, (std::vector<std::string>{"0/90", "0/90", "30/90", "match", "match"}));
}

TEST(Records, ANewMatchKeepsTheRestOfTheGame) {
  Velmor::GameData game;
  game.MapId = 2;
  game.SensivityMultiplier = 0.33f;
  game.WeaponData.SetAmmo(12);
  // This second owner keeps the old match alive after game.MatchData is replaced, so its listener
  // could still be called.
  const std::shared_ptr<Velmor::MatchData> old = game.MatchData;
  int oldListenerCalls = 0;
  old->OnValueChanged.Add([&] { ++oldListenerCalls; });
  // A plain field, so setting it announces nothing; the single call counted below comes from
  // SetBlueTeamKills.
  old->MatchStarted = true;
  old->SetBlueTeamKills(7);
  game.MatchData = std::make_shared<Velmor::MatchData>();
  // Assigned on the new record, which has no listeners, so the old count must stay at 1.
  game.MatchData->SetRedTeamKills(1);
  EXPECT_EQ(oldListenerCalls, 1) << "listeners stay on the record they joined";
  EXPECT_FALSE(game.MatchData->MatchStarted);
  EXPECT_EQ(game.MatchData->BlueTeamKills(), 0);
  EXPECT_TRUE(game.MatchData->BlueBots.empty());
  EXPECT_EQ(game.MapId, 2);
  EXPECT_EQ(game.SensivityMultiplier, 0.33f);
  EXPECT_EQ(game.WeaponData.Ammo(), 12);
}

TEST(Records, TheConfigurationAssetLoadsByPathAndRefusesBadRows) {
  TestWorld w;
  Velmor::RegisterFrameworkTypes(*w);
  w.assets.Write("settings/Good.json", R"({"FirstWeapon": [{"Id": 11, "Name": "Rifle",
      "UpgradeAmmoStep": 60, "Icon": null, "Prefab": null}], "ThrowWeapon": []})");
  w.assets.Write("settings/Bad.json", R"({"FirstWeapon": [{"Id": "eleven"}]})");
  const auto config = w->assets().Load<Velmor::GameConfig>("settings/Good.json");
  ASSERT_EQ(config->FirstWeapon.size(), 1u);
  EXPECT_EQ(config->FirstWeapon[0].Name, "Rifle");
  EXPECT_EQ(config->FirstWeapon[0].UpgradeAmmoStep, 60);
  // The file has no "SecondWeapon" key at all; a missing list loads as empty and is no error.
  EXPECT_TRUE(config->SecondWeapon.empty());
  // Caught by hand rather than with EXPECT_THROW because the message matters: it has to name both
  // the file and the field.
  try {
    w->assets().Load<Velmor::GameConfig>("settings/Bad.json");
    ADD_FAILURE() << "a bad row must not load";
  } catch (const engine::LoadError& e) {
    EXPECT_NE(std::string(e.what()).find("settings/Bad.json"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("Id"), std::string::npos) << e.what();
  }
}

}  // namespace
