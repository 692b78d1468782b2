// The firing range itself: the racks handed out as the weapon key goes round, a fresh start at
// the line after a fall, and the saved loadout left as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RangeField.h"
#include "Source/Scripts/Systems/SelectWeaponSystem.h"

namespace {

// Each press steps to the next gun of the rack, and a press on the last gun is the one that
// changes the rack.
TEST(FiringRange, TheWeaponKeyRoundFromTheThirdGunHandsOutTheNextRack) {
  RangeField range;
  // Kept for its address alone, to tell a replaced body from the same one.
  const engine::GameObject* first = &range.player().gameObject();
  // Asks for the list anew on each call, because the third press puts other guns in it.
  const auto names = [&] {
    std::vector<std::string> guns;
    for (const auto& gun : range.bootstrap().GetSystem<SelectWeaponSystem>().GetWeaponsList())
      guns.push_back(gun.Name);
    guns.pop_back();  // the throw weapon
    return guns;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"Assault Rifle", "Pistol", "Grenade Launcher"}));
  for (int press = 0; press < 2; ++press) {
    range.input().Alpha1Input(true);
    range.Frame();
  }
  EXPECT_EQ(range.weapon().CurrentWeaponId, 2);
  EXPECT_EQ(&range.player().gameObject(), first) << "the same rack, the third gun";
  range.input().Alpha1Input(true);
  // Half a second instead of one frame, since the new rack comes with a new body that has to be
  // put in place first.
  range.Seconds(0.5f);
  EXPECT_NE(&range.player().gameObject(), first) << "a new body at the line";
  EXPECT_EQ(names(), (std::vector<std::string>{"Pump Shotgun", "Pistol", "Rocket Launcher"}));
  EXPECT_EQ(range.weapon().CurrentWeaponId, 0);
  // The two indices differ: 0 is the slot in hand, 1 the shotgun's place in its weapon table.
  EXPECT_EQ(range.weapon().WeaponsAmmo[0], range.saved().WeaponsMaxAmmo[1]) << "full again";
}

TEST(FiringRange, AFallIsFollowedByAFreshStartAtTheLine) {
  RangeField range;
  range.player().SetHealth(0);
  range.Frame();
  EXPECT_EQ(range.bootstrap().GetCurrentGamestateID(), Velmor::GameStateID::Spawning);
  ASSERT_NE(range.match().DeadMan.get(), nullptr);
  range.Seconds(2.5f);
  EXPECT_EQ(range.bootstrap().GetCurrentGamestateID(), Velmor::GameStateID::Game);
  // An assert, as player() dereferences this pointer without a check.
  ASSERT_NE(range.match().Player.get(), nullptr);
  EXPECT_TRUE(range.player().alive());
  EXPECT_EQ(range.match().DeadMan.get(), nullptr) << "the fallen body cleared away";
  EXPECT_LT(
      (range.player().transform().position() - range.Object("FiringLine").transform().position())
          .magnitude(),
      2);
}

TEST(FiringRange, TheSavedLoadoutIsPutBackWhenTheRangeCloses) {
  // The record is stored before the scene loads, so the range finds it at start-up and has
  // something to put back.
  RangeField range(R"({"Weapons":[1,0,1,0]})");
  EXPECT_EQ(range.saved().Weapons, (std::vector<int>{0, 0, 0, 0})) << "the first rack in hand";
  range.world->Destroy(range.Object("FiringRange"));
  range.Frame();
  EXPECT_EQ(range.saved().Weapons, (std::vector<int>{1, 0, 1, 0}));
}

}  // namespace
