// Grenades, projectiles and the explosive props at the firing range: who is hurt and how often,
// what is pushed, the shooter's own vehicle, the chain of gas tanks and the barrel's credit.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "RangeField.h"
#include "Source/Scripts/Game/Characters/Character.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneLoader.h"
#include "weapons/ExplosionScript.h"
#include "weapons/ExplosiveBarrelScript.h"
#include "weapons/GasTankScript.h"
#include "weapons/GrenadeScript.h"
#include "weapons/ProjectileScript.h"

namespace {

using engine::Vector3;

const BodyPart::WeaponDamage kRocketDamage{200, 150, 200, 150};

// Adds spawning helpers and two event counters to the firing range. Grenades and rockets show up
// in blasts, gas tanks and the barrel in props, so a test can tell one detonation from two.
struct Blasts : RangeField {
  int blasts = 0;
  int props = 0;

  // The handlers capture this, so the fixture must stay at its address for as long as the manager
  // can raise these events.
  Blasts() {
    manager().OnExplosion.Add([this](Character*) { ++blasts; });
    manager().OnPropExploded.Add([this](Character*) { ++props; });
  }

  engine::GameObject& Make(const std::string& prefab, const Vector3& at,
                           const engine::Quaternion& facing = engine::Quaternion::identity()) {
    const auto asset = engine::SceneLoader(*world).LoadPrefab(prefab);
    return world->Instantiate(*asset, at, facing);
  }
  // A grenade that lies where it is put, its fuse burning.
  GrenadeScript& Grenade(const Vector3& at) {
    auto& grenade = *Make("game/prefabs/Grenade.prefab.json", at).GetComponent<GrenadeScript>();
    // With both limits at zero no throwing force is left. They are set before Initialize, so the
    // grenade does not start with the prefab's values.
    grenade.minimumForce = grenade.maximumForce = 0;
    grenade.Initialize(&player());
    return grenade;
  }
  ProjectileScript& Rocket(const Vector3& from, const Vector3& to) {
    // Only the direction from one point to the other matters, not the distance, and the two must
    // differ, as a zero vector gives no heading.
    auto& rocket =
        *Make("game/prefabs/Rocket.prefab.json", from, engine::Quaternion::LookRotation(to - from))
             .GetComponent<ProjectileScript>();
    rocket.Initialize(&player(), kRocketDamage, Vector3::zero());
    return rocket;
  }
  // A loose crate that a blast can throw about.
  engine::Rigidbody& Crate(const Vector3& at) {
    engine::GameObject& crate = world->CreateGameObject("Crate");
    crate.transform().SetPosition(at);
    crate.AddComponent<engine::BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
    auto& body = crate.AddComponent<engine::Rigidbody>();
    body.SetMass(1);
    return body;
  }
  // Gets nothing but a Character here: it serves as a shooter whose address can be compared when
  // credit is checked.
  Character& Soldier(const std::string& name) {
    return world->CreateGameObject(name).AddComponent<Character>();
  }
  std::size_t Effects() { return world->FindObjectsOfType<ExplosionScript>().size(); }
};

TEST(Blasts, AGrenadeHitsEveryZoneInReachAndPushesNothingARocketHitsTheSoldierOnce) {
  {
    SCOPED_TRACE("grenade");
    // Each block has a range of its own, so counters, hits and effects start from nothing for the
    // rocket as well.
    Blasts range;
    auto& hits = range.WatchHits(range.Object("Target10"));
    // The crate is 0.5 high, so a centre at 0.25 puts its underside at 0. It starts at rest on the
    // ground, and a fall is not mistaken for a push.
    engine::Rigidbody& crate = range.Crate({-2, 0.25f, 10});
    const Vector3 put = crate.transform().position();
    range.Grenade({0.6f, 0.1f, 10});
    // The two waits bracket the fuse: no hit after two seconds, all of them by the fourth.
    range.Seconds(2);
    EXPECT_TRUE(hits.empty()) << "the fuse still burns";
    range.Seconds(2);
    // The expected number comes from the dummy itself, so the check still holds if hit zones are
    // added to it or removed.
    std::vector<BodyPart*> zones;
    range.Object("Target10").GetComponentsInChildren(zones, true);
    EXPECT_EQ(hits.size(), zones.size()) << "one hit for each of the dummy's hit zones";
    for (const auto& hit : hits)
      EXPECT_EQ(hit.shooter, &range.player());
    EXPECT_EQ(range.blasts, 1);
    EXPECT_LT((crate.transform().position() - put).magnitude(), 0.05f)
        << "a grenade pushes nothing";
    EXPECT_EQ(range.Effects(), 1u) << "the blast shown on the ground";
  }
  {
    SCOPED_TRACE("rocket");
    Blasts range;
    auto& hits = range.WatchHits(range.Object("Target50"));
    engine::Rigidbody& crate = range.Crate({5, 0.25f, 49});
    const Vector3 put = crate.transform().position();
    range.Rocket({3, 1.2f, 40}, {3, 1.2f, 50});
    range.Seconds(1);
    ASSERT_EQ(hits.size(), 1u) << "once per soldier, through the first zone met";
    EXPECT_EQ(hits[0].shooter, &range.player());
    EXPECT_EQ(range.blasts, 1);
    EXPECT_GT((crate.transform().position() - put).magnitude(), 0.2f) << "pushed by the blast";
    EXPECT_EQ(range.Effects(), 1u);
    range.Seconds(5);
    EXPECT_EQ(range.blasts, 1) << "its timer adds no second blast";
  }
}

TEST(Blasts, AProjectileSparesTheVehicleItsShooterSitsInButNotTheOthers) {
  // Both passes use the same layout, so the seat is the only difference. The pass on foot shows
  // that the first vehicle is within reach, without which zero hits in the seated pass would prove
  // nothing.
  for (const bool seated : {true, false}) {
    SCOPED_TRACE(seated ? "shooter seated in the first" : "shooter on foot");
    Blasts range;
    const auto vehicle = [&](const char* name, const Vector3& at) -> TestVehicle& {
      engine::GameObject& object = range.world->CreateGameObject(name);
      object.SetTag("Vehicle");
      object.transform().SetPosition(at);
      object.AddComponent<engine::BoxCollider>().SetSize({2, 2, 4});
      return object.AddComponent<TestVehicle>();
    };
    TestVehicle& own = vehicle("Own", {0, 1, 30});
    TestVehicle& other = vehicle("Other", {4, 1, 30});
    if (seated) own.SitDown(range.player());
    // The boxes are 2 wide, so Own spans x from -1 to 1 and Other from 3 to 5. Flying along x = 0,
    // the rocket meets Own's near face at z = 28, and Other can be hurt by the blast alone.
    range.Rocket({0, 1, 20}, {0, 1, 30});
    range.Seconds(1);
    EXPECT_EQ(range.blasts, 1);
    EXPECT_EQ(own.hits.size(), seated ? 0u : 1u);
    ASSERT_EQ(other.hits.size(), 1u);
    EXPECT_EQ(other.hits[0], (std::pair<Character*, int>{&range.player(), 400}));
  }
}

TEST(Blasts, GasTanksSetEachOtherOffAndJerkAndHissHigherWithEveryHit) {
  Blasts range;
  auto& first = *range.Object("GasTank0").GetComponent<GasTankScript>();
  auto& second = *range.Object("GasTank1").GetComponent<GasTankScript>();
  // Hit after hit, the hiss rises and the tank turns a little more.
  float pitch = first.flameSound->pitch;
  engine::Quaternion turned = first.transform().rotation();
  for (int hit = 0; hit < 3; ++hit) {
    first.Hit(&range.player());
    range.Frame();
    EXPECT_GT(first.flameSound->pitch, pitch);
    // The dot product of two unit quaternions is the cosine of half the angle between them, so a
    // value below 0.99999 means a turn of more than about half a degree.
    EXPECT_LT(engine::Quaternion::Dot(first.transform().rotation(), turned), 0.99999f);
    // Both marks move on with each pass, so every hit is measured against the one before it and
    // not against the untouched tank.
    pitch = first.flameSound->pitch;
    turned = first.transform().rotation();
  }
  EXPECT_TRUE(first.lightObject->enabled());
  // Rules out that the hits on the first tank had already set off the second, so its later start
  // must come from the blast.
  EXPECT_FALSE(second.routineStarted);

  range.Seconds(first.explosionTimer);
  EXPECT_EQ(range.props, 1);
  EXPECT_TRUE(second.routineStarted) << "set burning by the first one's blast";
  EXPECT_EQ(second.shooter(), &range.player()) << "credited to who set the first off";
  // The second tank still exists when its timer is read. Once this wait is over both tanks are
  // gone and the references must not be used, hence the lookups by name.
  range.Seconds(second.explosionTimer);
  EXPECT_EQ(range.props, 2);
  EXPECT_EQ(range.world->Find("GasTank0"), nullptr);
  EXPECT_EQ(range.world->Find("GasTank1"), nullptr);
  EXPECT_EQ(range.world->FindObjectsOfType<ExplosiveBarrelScript>().size(), 1u)
      << "the barrel, out of reach, stands";
}

TEST(Blasts, ABarrelShotTwiceBlowsUpOnceCreditedToTheLastShooter) {
  Blasts range;
  auto& barrel = *range.Object("ExplosiveBarrel").GetComponent<ExplosiveBarrelScript>();
  engine::GameObject& dummy = range.Make("prefabs/SoldierRed.prefab.json",
                                         barrel.transform().position() + Vector3{0, 0, 3});
  auto& hits = range.WatchHits(dummy);
  // Two separate soldiers, so the credit shows which of the two calls counted.
  Character& first = range.Soldier("First");
  Character& last = range.Soldier("Last");
  // Explode starts a countdown rather than bursting the barrel at once. The call a frame later
  // replaces the shooter but adds no second explosion.
  barrel.Explode(&first);
  range.Frame();
  barrel.Explode(&last);
  range.Seconds(barrel.maxTime);
  EXPECT_EQ(range.props, 1);
  ASSERT_EQ(hits.size(), 1u) << "once per soldier";
  EXPECT_EQ(hits[0].shooter, &last);
  EXPECT_EQ(range.world->FindObjectsOfType<ExplosiveBarrelScript>().size(), 0u);
  // Leaves time for a second explosion to show, had the second call started a countdown of its
  // own.
  range.Seconds(1);
  EXPECT_EQ(range.props, 1);
}

}  // namespace
