// The player's guns on the real player template at the firing range: the trigger's pace, the
// reload rules, aiming, grenades, the holster, the shotgun's pellets, the pistol's slide and the
// rocket launcher's timed reloads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RangeField.h"
#include "Source/Scripts/Game/BulletsPool.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/LogCapture.h"
#include "engine/math/Mathf.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/scene/SceneLoader.h"
#include "weapons/AutomaticGunScriptVantor.h"
#include "weapons/BoltActionSniperScriptVantor.h"
#include "weapons/GrenadeLauncherScriptVantor.h"
#include "weapons/GrenadeScript.h"
#include "weapons/HandgunScriptVantor.h"
#include "weapons/ProjectileScript.h"
#include "weapons/PumpShotgunScriptVantor.h"
#include "weapons/RocketLauncherScriptVantor.h"
#include "weapons/SniperScriptVantor.h"

namespace {

// Loadouts by the index of each gun in its table.
const std::vector<int> kRifle{0, 0, 0, 0};
// Read as table positions: entry 1 of the first table is the shotgun, entry 0 of the second the
// pistol, entry 1 of the third the rocket launcher.
const std::vector<int> kShotgun{1, 0, 1, 0};
const std::vector<int> kSniper{2, 0, 0, 0};
const std::vector<int> kBolt{3, 0, 1, 0};
constexpr int kPistolSlot = 1;
constexpr int kLauncherSlot = 2;  // the grenade launcher with kRifle, the rocket one with kShotgun

constexpr float kFrame = 1.0f / 60.0f;

// When each shot of `gun` went off while the trigger was held for `seconds`.
std::vector<double> HoldTrigger(RangeField& range, PlayerWeapon& gun, float seconds) {
  // Leaves the trigger released and its listener removed, so a test can call it several times on
  // one gun and get only the shots of that call.
  std::vector<double> shots;
  const engine::EventToken token = gun.OnShot.Add([&] { shots.push_back(range.Now()); });
  range.input().Fire1Input(true);
  range.Seconds(seconds);
  range.input().Fire1Input(false);
  // The listener writes to the local vector by reference, so it must be gone before the function
  // returns; a later shot would write to a dead object.
  gun.OnShot.Remove(token);
  return shots;
}

TEST(Guns, HeldTriggersFireAtOnceThenNoFasterThanTheirPace) {
  struct Case {
    const char* gun;
    std::vector<int> loadout;
    int slot;
    float interval;  // seconds
  };
  const Case cases[] = {
      {"rifle", kRifle, 0, 1 / 10.0f},        {"shotgun", kShotgun, 0, 1 / 1.2f},
      {"sniper", kSniper, 0, 1 / 2.5f},       {"bolt-action", kBolt, 0, 1 / 1.1f},
      {"pistol", kRifle, kPistolSlot, 0.18f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gun);
    // A new range for each gun, so no ammunition, cooldown or held key carries over from the case
    // before.
    RangeField range;
    PlayerWeapon& gun = range.Hand(c.loadout, c.slot);
    const double pressed = range.Now();
    const std::vector<double> shots = HoldTrigger(range, gun, 2.5f);
    // The slowest case, the bolt-action at about 0.91 s a shot, still fires near 0, 0.92 and 1.83
    // s, which makes three within the 2.5 s. The assert also guards front() below.
    ASSERT_GE(shots.size(), 3u);
    // The press is handled in the next frame, one frame after the noted time; the extra half frame
    // absorbs rounding.
    EXPECT_LE(shots.front() - pressed, kFrame * 1.5) << "the first shot comes at once";
    for (std::size_t i = 1; i < shots.size(); ++i) {
      // Shots can only fall on frames, so a gap overshoots the pace a little. For the rifle it
      // must lie above 0.1 s and below 0.1 + 2.5 / 60, about 0.142 s.
      EXPECT_GT(shots[i] - shots[i - 1], c.interval);
      EXPECT_LT(shots[i] - shots[i - 1], c.interval + 2.5 * kFrame) << "and as soon as it may";
    }
  }
}

// A reload replaces the magazine instead of topping it up. With 30 loaded and 60 in reserve the 30
// are lost and the reserve drops to 30; with 5 loaded and 10 in reserve the result is 10, not 15.
TEST(Guns, AManualReloadTakesAFullLoadOrWhatIsLeftAndNothingFromAnEmptyReserve) {
  struct Case {
    const char* name;
    int magazine, reserve;
    int magazineAfter, reserveAfter;
    const char* state;  // shown by the reload; empty: nothing shown
  };
  const Case cases[] = {
      {"full magazine, full reserve", 30, 60, 30, 30, "Reload Ammo Left"},
      {"short reserve", 5, 10, 10, 0, "Reload Ammo Left"},
      {"empty reserve", 5, 0, 5, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RangeField range;
    auto& rifle = range.Hand<AutomaticGunScriptVantor>(kRifle);
    // Both counts are set directly on the gun and the weapon data, so no shots are needed to reach
    // the case.
    rifle.currentAmmo = c.magazine;
    range.weapon().WeaponsAmmo[0] = c.reserve;
    range.input().ReloadInput(true);
    range.Frame();
    range.input().ReloadInput(false);
    range.Frame();
    EXPECT_EQ(rifle.currentAmmo, c.magazineAfter) << "what the magazine held is dropped";
    EXPECT_EQ(range.weapon().WeaponsAmmo[0], c.reserveAfter);
    if (*c.state) {
      EXPECT_EQ(range.weapon().Ammo(), c.magazineAfter);
      EXPECT_EQ(range.weapon().TotalAmmo(), c.reserveAfter);
    }
    // Copied into a string so that the comparisons below work on text that outlives the state
    // object.
    const std::string state(rifle.anim->GetCurrentAnimatorStateInfo(0).name());
    if (*c.state)
      EXPECT_EQ(state, c.state);
    else
      EXPECT_EQ(state, "Idle");
    EXPECT_EQ(rifle.mainAudioSource->isPlaying(), *c.state != 0) << "the reload's sound";
  }
}

TEST(Guns, AReloadWithAnEmptyReserveChangesNothingOnAnyGun) {
  struct Case {
    const char* gun;
    std::vector<int> loadout;
    int slot;
  };
  const Case cases[] = {{"rifle", kRifle, 0},
                        {"shotgun", kShotgun, 0},
                        {"sniper", kSniper, 0},
                        {"bolt-action", kBolt, 0},
                        {"pistol", kRifle, kPistolSlot},
                        {"grenade launcher", kRifle, kLauncherSlot},
                        {"rocket launcher", kShotgun, kLauncherSlot}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gun);
    RangeField range;
    range.Hand(c.loadout, c.slot);
    const int slot = range.weapon().CurrentWeaponId;
    range.weapon().WeaponsAmmo[slot] = 0;
    // No shot is fired in this test, so the count before the key goes down is also the one to
    // expect afterwards.
    const int magazine = range.weapon().Ammo();
    range.input().ReloadInput(true);
    // Held for three seconds, not one frame, so that a reload that starts late or repeats would
    // show as well.
    range.Seconds(3);
    range.input().ReloadInput(false);
    EXPECT_EQ(range.weapon().Ammo(), magazine);
    EXPECT_EQ(range.weapon().WeaponsAmmo[slot], 0);
  }
}

TEST(Guns, AnEmptyMagazineWaitsForTheReloadKeyWhenAutoReloadIsOff) {
  RangeField range;
  // Switched off before the gun is in hand, so the test holds whether the setting is read at the
  // gun's start-up or at each shot.
  range.saved().GameSettings.AutoReload = false;
  auto& rifle = range.Hand<AutomaticGunScriptVantor>(kRifle);
  // One round left: the first shot empties the magazine, and the rest of the second gives an
  // unwanted reload time to happen.
  rifle.currentAmmo = 1;
  HoldTrigger(range, rifle, 1);
  EXPECT_EQ(rifle.currentAmmo, 0);
  EXPECT_TRUE(rifle.outOfAmmo);
  EXPECT_EQ(range.weapon().WeaponsAmmo[0], 60) << "nothing taken";
  EXPECT_TRUE(HoldTrigger(range, rifle, 0.5f).empty()) << "an empty gun is silent";
  range.input().ReloadInput(true);
  range.Frame();
  range.input().ReloadInput(false);
  // The reserve of 60 pays for the 30 rounds loaded and keeps 30.
  EXPECT_EQ(rifle.currentAmmo, 30);
  EXPECT_EQ(range.weapon().WeaponsAmmo[0], 30);
  // A reload from empty plays another clip than one with rounds left, which shows "Reload Ammo
  // Left".
  EXPECT_EQ(rifle.anim->GetCurrentAnimatorStateInfo(0).name(), "Reload Out Of Ammo");
}

// The reserve counts the reloads: 60 falls to 30 with the first and to 0 with the second. The
// magazine cannot tell them apart, since it reads 30 after either one.
TEST(Guns, HoldingReloadStartsTheNextReloadOnceTheLastHasPlayed) {
  RangeField range;
  auto& rifle = range.Hand<AutomaticGunScriptVantor>(kRifle);
  range.input().ReloadInput(true);
  range.Seconds(1);
  EXPECT_EQ(range.weapon().WeaponsAmmo[0], 30) << "one reload while its clip plays";
  range.Seconds(2);
  range.input().ReloadInput(false);
  EXPECT_EQ(range.weapon().WeaponsAmmo[0], 0) << "a second once the animator left it";
  EXPECT_EQ(rifle.currentAmmo, 30);
}

TEST(Guns, SprintKeepsTheSightsDownUntilItIsLetGo) {
  RangeField range;
  auto& rifle = range.Hand<AutomaticGunScriptVantor>(kRifle);
  engine::Camera& eye = *engine::Camera::main(*range.world);
  // Noted before any input, as the value the view has to keep while sprint holds the sights down.
  const float wide = eye.fieldOfView;
  // Sprint is given together with a forward move, so the player is really running when the aim key
  // is held.
  range.input().MoveInput({0, 1});
  range.input().SprintInput(true);
  range.input().Fire2Input(true);
  range.Seconds(0.5f);
  EXPECT_FALSE(rifle.isAiming);
  EXPECT_NEAR(eye.fieldOfView, wide, 0.01f);
  // The aim key stays down from here on, so letting go of sprint is enough to raise the sights.
  range.input().SprintInput(false);
  range.Frame();
  EXPECT_FALSE(rifle.isAiming) << "the frame that lets go still counts as running";
  range.Frame();
  EXPECT_TRUE(rifle.isAiming);
  // The field of view moves over several frames, so it is compared after a second and with some
  // tolerance, while isAiming is checked at once.
  range.Seconds(1);
  EXPECT_NEAR(eye.fieldOfView, rifle.currentAimFOV(), 0.5f) << "the view eased to the sights";
  EXPECT_TRUE(rifle.anim->GetBool("Aim"));
}

TEST(Guns, AHeldGrenadeKeyThrowsOneGrenadeEveryDelayAndASecond) {
  RangeField range;
  auto& rifle = range.Hand<AutomaticGunScriptVantor>(kRifle);
  std::vector<double> throws;
  rifle.OnGrenadeThrown.Add([&] { throws.push_back(range.Now()); });
  const double pressed = range.Now();
  range.input().GrenadeInput(true);
  // With a spawn delay d the throws come at d, 2d + 1 and 3d + 2 seconds. Exactly three within 4.2
  // s therefore needs d between about 0.3 and 0.73; a template delay outside that range changes
  // the count.
  range.Seconds(4.2f);
  range.input().GrenadeInput(false);
  ASSERT_EQ(throws.size(), 3u);
  // Throws happen on frames, so each time may be off by up to two of them, about 0.033 s.
  EXPECT_NEAR(throws[0] - pressed, rifle.grenadeSpawnDelay, 2 * kFrame);
  for (std::size_t i = 1; i < throws.size(); ++i)
    EXPECT_NEAR(throws[i] - throws[i - 1], rifle.grenadeSpawnDelay + 1, 2 * kFrame);
  EXPECT_FALSE(range.world->FindObjectsOfType<GrenadeScript>().empty()) << "real grenades";
}

TEST(Guns, TheDriverPutsTheGunAwayAndTakesItOutOnLeavingAPassengerFires) {
  for (const bool driving : {true, false}) {
    SCOPED_TRACE(driving ? "driving" : "riding");
    RangeField range;
    auto& rifle = range.Hand<AutomaticGunScriptVantor>(kRifle);
    engine::GameObject& object = range.world->CreateGameObject("Vehicle");
    TestVehicle& vehicle = object.AddComponent<TestVehicle>();
    engine::GameObject& other = range.world->CreateGameObject("Driver");
    Character& driver = other.AddComponent<Character>();
    // The first to sit down gets the wheel. Seating another character first makes the player a
    // passenger, who keeps the gun out.
    if (!driving) vehicle.SitDown(driver);
    vehicle.SitDown(range.player());
    range.Frame();
    EXPECT_EQ(rifle.anim->GetBool("Holster"), driving);
    // The same hold is used in both cases, so the seat alone decides whether shots are fired.
    const std::size_t shots = HoldTrigger(range, rifle, 0.5f).size();
    if (driving)
      EXPECT_EQ(shots, 0u) << "no hands for the trigger";
    else
      EXPECT_GT(shots, 0u);
    // The test vehicle, like the tank, empties the seat record before it reports the exit.
    vehicle.StandUp(range.player());
    // The gun needs a frame after the exit to drop the holster flags before they are read.
    range.Frame();
    EXPECT_FALSE(rifle.anim->GetBool("Holster"));
    EXPECT_FALSE(rifle.hasBeenHolstered);
    EXPECT_GT(HoldTrigger(range, rifle, 0.5f).size(), 0u) << "back in hand";
  }
}

TEST(Guns, TheShotgunSendsEightPooledPelletsForOneShell) {
  RangeField range;
  auto& shotgun = range.Hand<PumpShotgunScriptVantor>(kShotgun);
  // The pool keeps a running total, so the shot is measured as a difference.
  const long before = range.manager().bulletsPool().bulletsFired();
  range.input().Fire1Input(true);
  range.Frame();
  // One frame of trigger is a single shot, as the next one may come only after 1 / 1.2 s.
  range.input().Fire1Input(false);
  EXPECT_EQ(range.manager().bulletsPool().bulletsFired() - before, 8);
  EXPECT_EQ(shotgun.currentAmmo, shotgun.ammo - 1);
  // Each pellet point was turned within the spread of the template.
  for (const auto& point : shotgun.Spawnpoints.bulletSpawnPoint) {
    const engine::Vector3 turn = point->localEulerAngles();
    // DeltaAngle gives the signed shortest turn, so a point turned to 357 degrees counts as -3 and
    // not as far out of the spread. The 0.01 above 3 is for rounding.
    for (const float degrees : {turn.x, turn.y})
      EXPECT_LE(std::abs(engine::Mathf::DeltaAngle(0, degrees)), 3.01f);
  }
}

TEST(Guns, AnEmptyPistolHoldsItsSlideBackUntilReloadedAndTheSlideHasClosed) {
  RangeField range;
  auto& pistol = range.Hand<HandgunScriptVantor>(kRifle, kPistolSlot);
  // Emptied before the shooting, so that no reload can refill the magazine once it runs dry.
  range.weapon().WeaponsAmmo[kPistolSlot] = 0;
  // At more than 0.18 s a shot, three seconds leave time for at most 17 shots; the assert below
  // stops the test if the template's magazine holds more.
  HoldTrigger(range, pistol, 3);
  ASSERT_EQ(pistol.currentAmmo, 0);
  range.Frame();
  EXPECT_TRUE(pistol.anim->GetBool("Out Of Ammo Slider"));
  EXPECT_FLOAT_EQ(pistol.anim->GetLayerWeight(1), 1) << "the slide-locked pose";
  range.Seconds(2);
  EXPECT_TRUE(pistol.anim->GetBool("Out Of Ammo Slider")) << "nothing to reload with";

  // With the reserve at 0 the reload key would do nothing, so the pick-up has to come first.
  ASSERT_TRUE(pistol.TryPickUpAmmo());
  range.input().ReloadInput(true);
  range.Frame();
  range.input().ReloadInput(false);
  range.Frame();
  EXPECT_EQ(pistol.currentAmmo, pistol.ammo);
  // The pose and the flag end at different times: the layer weight is back at 0 right after the
  // reload, while the flag stays set until sliderBackTimer has run.
  EXPECT_FLOAT_EQ(pistol.anim->GetLayerWeight(1), 0);
  EXPECT_TRUE(pistol.anim->GetBool("Out Of Ammo Slider")) << "the slide closes in its own time";
  range.Seconds(pistol.sliderBackTimer);
  EXPECT_FALSE(pistol.anim->GetBool("Out Of Ammo Slider"));
}

TEST(Guns, TheRocketLauncherReloadsOnATimerWhateverTheSetting) {
  RangeField range;
  // Turned off to show that this launcher's timed reload does not depend on it, unlike the
  // rifle's.
  range.saved().GameSettings.AutoReload = false;
  auto& launcher = range.Hand<RocketLauncherScriptVantor>(kShotgun, kLauncherSlot);
  engine::MeshRenderer& rocket = *launcher.projectileRenderer;
  // Read before the shot: the shot takes the round from the tube, and only the reload takes one
  // from the reserve.
  const int reserve = range.weapon().WeaponsAmmo[kLauncherSlot];
  range.input().Fire1Input(true);
  range.Frame();
  range.input().Fire1Input(false);
  EXPECT_EQ(launcher.currentAmmo, 0);
  EXPECT_EQ(range.world->FindObjectsOfType<ProjectileScript>().size(), 1u);
  range.Frame();
  EXPECT_FALSE(rocket.enabled()) << "the tube is empty";
  // Stops just short of the delay, and the 0.15 s that follow end about 0.05 s past it, so the
  // load is pinned between the two checks.
  range.Seconds(launcher.autoReloadDelay - 0.1f);
  EXPECT_EQ(launcher.currentAmmo, 0);
  range.Seconds(0.15f);
  EXPECT_EQ(launcher.currentAmmo, 1);
  EXPECT_EQ(range.weapon().WeaponsAmmo[kLauncherSlot], reserve - 1);
  EXPECT_FALSE(rocket.enabled()) << "shown a moment after the load";
  // Both delays run from the shot. About autoReloadDelay + 0.05 s has passed already, so waiting
  // for the difference and 0.05 s more ends roughly 0.1 s after showProjectileDelay.
  range.Seconds(launcher.showProjectileDelay - launcher.autoReloadDelay + 0.05f);
  EXPECT_TRUE(rocket.enabled());
}

TEST(Guns, ARocketLauncherWithAnEmptyReserveWaitsForAPickUpAndTheReloadKey) {
  RangeField range;
  auto& launcher = range.Hand<RocketLauncherScriptVantor>(kShotgun, kLauncherSlot);
  range.weapon().WeaponsAmmo[kLauncherSlot] = 0;
  range.input().Fire1Input(true);
  range.Frame();
  range.input().Fire1Input(false);
  // Longer than a timed reload takes, to show that the timer alone loads nothing from an empty
  // reserve.
  range.Seconds(4);
  EXPECT_EQ(launcher.currentAmmo, 0);
  EXPECT_TRUE(launcher.outOfAmmo);
  EXPECT_FALSE(launcher.projectileRenderer->enabled());
  ASSERT_TRUE(launcher.TryPickUpAmmo());
  range.input().ReloadInput(true);
  range.Frame();
  range.input().ReloadInput(false);
  // A reload by key shows the rocket late as well, so the renderer is checked only after
  // showProjectileDelay.
  range.Seconds(launcher.showProjectileDelay + 0.1f);
  EXPECT_EQ(launcher.currentAmmo, 1);
  EXPECT_TRUE(launcher.projectileRenderer->enabled());
}

TEST(Guns, TheGrenadeLauncherAlwaysShowsItsReloadAndLobsItsRoundAlongTheMuzzle) {
  RangeField range;
  auto& launcher = range.Hand<GrenadeLauncherScriptVantor>(kRifle, kLauncherSlot);
  // A manual reload over a loaded barrel still shows the reload and takes a full load.
  const int reserve = range.weapon().WeaponsAmmo[kLauncherSlot];
  range.input().ReloadInput(true);
  range.Frame();
  range.input().ReloadInput(false);
  EXPECT_EQ(launcher.anim->GetCurrentAnimatorStateInfo(0).name(), "Reload");
  // The full load is charged even though the barrel was not empty.
  EXPECT_EQ(range.weapon().WeaponsAmmo[kLauncherSlot], reserve - launcher.ammo);
  // Lets the reload play out, so the trigger is not pressed in the middle of it.
  range.Seconds(3);

  range.input().Fire1Input(true);
  range.Frame();
  range.input().Fire1Input(false);
  const auto rounds = range.world->FindObjectsOfType<ProjectileScript>();
  // An assert, because the checks below read rounds[0].
  ASSERT_EQ(rounds.size(), 1u);
  // Made turned as the muzzle was, and launched along that axis.
  const engine::Vector3 launched = rounds[0]->transform().forward();
  // Both directions are unit vectors, so 0.99 allows about 8 degrees between them.
  EXPECT_GT(engine::Vector3::Dot(launched, launcher.Spawnpoints.bulletSpawnPoint->forward()),
            0.99f);
  // Long enough for the body to be moving and short enough that its path has hardly bent; 0.995
  // allows about 6 degrees.
  range.Seconds(0.05f);
  const engine::Vector3 velocity = rounds[0]->GetComponent<engine::Rigidbody>()->velocity();
  EXPECT_GT(engine::Vector3::Dot(velocity.normalized(), launched), 0.995f);
  EXPECT_NEAR(velocity.magnitude(), 24, 2) << "the template's launch force on its mass";
}

TEST(Guns, ASniperScopeSlowsTheLookUntilItClosesOrTheGunIsPutAway) {
  for (const bool bolt : {false, true}) {
    SCOPED_TRACE(bolt ? "bolt-action" : "sniper rifle");
    RangeField range;
    // A plain reference is enough: switching guns deactivates this one without destroying it, and
    // it is read again after the switch.
    PlayerWeapon& gun = range.Hand(bolt ? kBolt : kSniper);
    range.input().Fire2Input(true);
    range.Frame();
    EXPECT_TRUE(range.weapon().IsAiming);
    range.input().Fire2Input(false);
    range.Frame();
    EXPECT_FALSE(range.weapon().IsAiming);
    // IsAiming belongs to the shared weapon data, not to one gun. A gun put away with its scope
    // open must clear it, or the next gun would start with the slowed look.
    range.input().Fire2Input(true);
    range.Frame();
    range.input().Alpha1Input(true);  // the next gun, with the scope still open
    range.Frame();
    EXPECT_FALSE(gun.gameObject().activeSelf());
    EXPECT_FALSE(range.weapon().IsAiming);
  }
}

TEST(Guns, AGunWithIronSightsAndScopesSaysSoAndAimsWithTheHighestScope) {
  RangeField range;
  // The copy hangs where the real gun does, so it finds the same player above it.
  engine::Transform* parent = range.Hand(kRifle).transform().parent();
  // In place before the copy is made, since the warning may come as early as its start-up.
  engine::LogCapture log(range.world->log());
  const auto prefab =
      engine::SceneLoader(*range.world).LoadPrefab("game/prefabs/weapons/AssaultRifle.prefab.json");
  engine::GameObject& copy = range.world->Instantiate(*prefab, parent);
  auto& rifle = *copy.GetComponent<AutomaticGunScriptVantor>();
  rifle.input = &range.input();
  // These settings go in before the copy is switched on, so that its activation and first frame
  // find them. Iron sights and two scopes together are the conflict that is warned about.
  rifle.ironSights = true;
  rifle.scope1 = true;
  rifle.scope3 = true;
  copy.SetActive(true);
  range.Frame();
  EXPECT_TRUE(log.Contains("Only use one scope attachment"));
  EXPECT_EQ(rifle.currentAimAnim(), "Aim Scope 3");
  EXPECT_EQ(rifle.currentFireAnim(), "Aim Fire Scope 3");
  EXPECT_FLOAT_EQ(rifle.currentAimFOV(), rifle.scope3AimFOV);
  // Scope 3 decides the animations and the field of view, yet the model of scope 1 is shown too.
  EXPECT_TRUE(rifle.WeaponAttachmentRenderers.scope1Renderer->enabled()) << "its model shows";
}

}  // namespace
