// The player's guns: the loadout made from the saved choice, the weapon key moving on a slot
// (not while driving), the ammunition boxes, and the snow of the winter map.
#include <gtest/gtest.h>

#include "PlayerField.h"
#include "Source/Scripts/Game/AmmoBox.h"
#include "Source/Scripts/Game/Characters/Player/PlayerWeapon.h"
#include "Source/Scripts/Game/Characters/Player/PlayerWeapons.h"
#include "Source/Scripts/Systems/SelectWeaponSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/ParticleSystem.h"
#include "framework/GameConfig.h"

namespace {

using engine::Vector3;

// Valid only after Deploy has put a player in the match: player() dereferences the match's current
// player.
PlayerWeapons& Guns(PlayerField& field) {
  return *field.player().GetComponent<PlayerWeapons>();
}

TEST(PlayerWeapons, TheSavedLoadoutMakesThreeGunsUnderTheGunCameraWithTheFirstInHand) {
  PlayerField field;
  field.saved().Weapons = {1, 0, 1, 0};  // the second first-kind gun and the second third-kind
  Player& player = field.Deploy();
  PlayerWeapons& guns = Guns(field);
  const auto loadout = field.bootstrap().GetSystem<SelectWeaponSystem>().GetWeaponsList();
  const engine::Camera* gunCamera =
      player.transform().Find("Arms/GunCamera")
          ? player.transform().Find("Arms/GunCamera")->gameObject().GetComponent<engine::Camera>()
          : nullptr;
  ASSERT_NE(gunCamera, nullptr);
  EXPECT_TRUE(gunCamera->enabled()) << "Initialize switched the gun camera on";
  for (int slot = 0; slot < 3; ++slot) {
    SCOPED_TRACE(slot);
    const PlayerWeapon* gun = guns.weapon(slot);
    ASSERT_NE(gun, nullptr);
    // Weapon ids in the loadout run 11 above the gun's own weaponId; the same Id - 11 indexes
    // WeaponsMaxAmmo further down.
    EXPECT_EQ(gun->weaponId(), loadout[static_cast<std::size_t>(slot)].Id - 11);
    EXPECT_EQ(gun->transform().parent()->gameObject().name(), "WeaponParent");
    // All three guns exist from the start; changing slots switches objects on and off, so only
    // slot 0 may be active here.
    EXPECT_EQ(gun->gameObject().activeSelf(), slot == 0);
    EXPECT_EQ(gun->input.get(), field.input);
  }
  // The saved 1 is a zero-based choice, so it must pick the second entry of FirstWeapon.
  EXPECT_EQ(loadout[0].Name, field.bootstrap().config->FirstWeapon[1].Name);
  EXPECT_EQ(field.weapon().CurrentWeaponId, 0);
  // CurrentWeaponId counts slots from 0, while this field holds the loadout's Id with the 11 left
  // in.
  EXPECT_EQ(field.weapon().PlayerCurrentWeaponPrefabId, loadout[0].Id);
  // The gun in hand filled its slot's reserve from the saved capacity.
  EXPECT_EQ(field.weapon().WeaponsAmmo[0], field.saved().WeaponsMaxAmmo[loadout[0].Id - 11]);
  EXPECT_GT(field.weapon().WeaponsAmmo[0], 0);
}

TEST(PlayerWeapons, TheWeaponKeyMovesOnOneSlotWhicheverKeyItWas) {
  PlayerField field;
  field.Deploy();
  PlayerWeapons& guns = Guns(field);
  // The third slot's key from the first slot selects the second.
  field.input->Alpha3Input(true);
  EXPECT_EQ(field.weapon().CurrentWeaponId, 1);
  // The alpha flags follow the slot that was selected, not the key pressed: the third key went
  // down, yet alpha2 is the one set.
  EXPECT_FALSE(field.input->alpha1);
  EXPECT_TRUE(field.input->alpha2);
  EXPECT_FALSE(field.input->alpha3);
  EXPECT_EQ(guns.currentWeapon(), guns.weapon(1));
  EXPECT_FALSE(guns.weapon(0)->gameObject().activeSelf());
  EXPECT_TRUE(guns.weapon(1)->gameObject().activeSelf());
  // The key's release is a report too, and moves on again; past the third it wraps.
  field.input->Alpha3Input(false);
  // The release took slot 1 to 2, so this press takes 2 to 0, and alpha1 agrees with the key only
  // because the wrap lands there.
  field.input->Alpha1Input(true);
  EXPECT_EQ(field.weapon().CurrentWeaponId, 0);
  EXPECT_TRUE(field.input->alpha1);
  EXPECT_EQ(field.weapon().PlayerCurrentWeaponPrefabId,
            field.bootstrap().GetSystem<SelectWeaponSystem>().GetWeaponsList()[0].Id);
}

TEST(PlayerWeapons, DrivingKeepsTheGunRidingCyclesIt) {
  for (const bool driving : {true, false}) {
    SCOPED_TRACE(driving ? "driving" : "riding");
    PlayerField field;
    Player& player = field.Deploy();
    SeatVehicle& vehicle = field.Vehicle({5, 0, 5});
    // SitDown counts the player in before it names the driver: from 0 the count becomes 1 and the
    // player drives, from 1 it becomes 2 and the player rides.
    if (!driving) vehicle.seated = 1;  // someone else drives
    vehicle.SitDown(player);
    ASSERT_EQ(player.VehicleData.driver, driving);
    for (int press = 0; press < 3; ++press) {
      field.input->OnPressWeaponsButton.Raise();
      // Riding, the three presses give slots 1, 2 and 0; driving, each press leaves slot 0.
      EXPECT_EQ(field.weapon().CurrentWeaponId, driving ? 0 : (press + 1) % 3);
    }
  }
}

// A box of the game's template standing where the player will walk into it.
AmmoBox& Box(PlayerField& field, const Vector3& at) {
  engine::SceneLoader loader(*field.world);
  auto prefab = loader.LoadPrefab("game/prefabs/AmmoBox.prefab.json");
  return *field.world->Instantiate(*prefab, at, engine::Quaternion::identity())
              .GetComponent<AmmoBox>();
}

TEST(PlayerWeapons, AnAmmunitionBoxRefillsTheReserveOnceAndAFullReserveLeavesItStanding) {
  const struct {
    int reserve;
    bool used;
  } cases[] = {{30, true}, {-1, false}};  // -1: the reserve as the gun started, full
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reserve);
    PlayerField field;
    // Set before Deploy, because the gun in hand fills its reserve from the saved capacity as it
    // starts; the check after Deploy confirms that slot 0 reads this entry.
    field.saved().WeaponsMaxAmmo[0] = 120;
    field.Deploy();
    ASSERT_EQ(field.weapon().WeaponsAmmo[0], 120);
    // Lowered only after Deploy, or the gun's starting fill would overwrite it.
    if (c.reserve >= 0) field.weapon().WeaponsAmmo[0] = c.reserve;
    std::vector<int> picked;
    field.weapon().OnPickedUpAmmo.Add([&](int rounds) { picked.push_back(rounds); });
    int used = 0;
    AmmoBox& box = Box(field, {0, 0, 4});
    box.Used.Add([&](int) { ++used; });
    // Taken while the box still stands: the Ref reads null once the object is destroyed, whereas
    // `box` itself must not be touched after that.
    const engine::Ref<engine::GameObject> boxObject = box.gameObject();
    // The player stands near the origin and the box 4 m ahead along z, so holding forward for a
    // second walks into it.
    field.input->MoveInput({0, 1});
    field.Seconds(1);
    // Both cases end at 120: 30 is topped up, and the full reserve is unchanged.
    EXPECT_EQ(field.weapon().WeaponsAmmo[0], 120);
    EXPECT_EQ(used, c.used ? 1 : 0);
    EXPECT_EQ(boxObject.get() == nullptr, c.used);
    if (c.used) {
      // The event reports the rounds added, 120 - 30 = 90, not the new total.
      EXPECT_EQ(picked, std::vector<int>{90});
      EXPECT_EQ(field.weapon().TotalAmmo(), 120);
    } else {
      EXPECT_TRUE(picked.empty());
    }
  }
}

TEST(PlayerWeapons, AGunTakenInHandAgainShowsItsOwnMagazineAndItsSlotsReserve) {
  PlayerField field;
  field.Deploy();
  PlayerWeapons& guns = Guns(field);
  field.input->Fire1Input(true);
  field.Seconds(0.45f);
  field.input->Fire1Input(false);
  field.Frame();
  const int magazine = field.weapon().Ammo();
  // A magazine that is still full could not be told from a fresh one later, so the test needs
  // shots to have been fired.
  ASSERT_LT(magazine, 30) << "some shots fired";
  // Two presses go from slot 0 through 1 to 2; no release is sent between them, since that would
  // move a slot as well.
  for (int press = 0; press < 2; ++press) {
    field.input->Alpha1Input(true);
    field.Frame();
  }
  EXPECT_NE(field.weapon().Ammo(), magazine) << "the third gun shows its own";
  // Written while the third gun is in hand, so 17 can show up below only if the first gun reads
  // its slot's reserve again when it returns.
  field.weapon().WeaponsAmmo[0] = 17;  // what the first slot's reserve holds now
  field.input->Alpha1Input(true);
  field.Frame();
  EXPECT_EQ(guns.currentWeapon(), guns.weapon(0));
  // The magazine stays with the gun through the switches, unlike the reserve, which is kept per
  // slot in the weapon data.
  EXPECT_EQ(field.weapon().Ammo(), magazine);
  EXPECT_EQ(field.weapon().TotalAmmo(), 17);
}

TEST(Player, SnowFallsOnTheWinterMapOnly) {
  for (const int map : {1, 2}) {
    SCOPED_TRACE(map);
    // The map id goes in through the constructor, which stores it before the player is spawned;
    // each map therefore gets a new field.
    PlayerField field(map);
    Player& player = field.Deploy();
    const auto* snow =
        player.transform().Find("Snow")->gameObject().GetComponent<engine::ParticleSystem>();
    // The snow object is part of the player on both maps; only whether it plays differs.
    ASSERT_NE(snow, nullptr);
    EXPECT_EQ(snow->isPlaying(), map == 2);
  }
}

}  // namespace
