/*
 * Flies bullets through the headless physics world and checks what a flight leads to: the impact
 * effect, the damage, who is credited and the return to the pool. Range writes the templates,
 * fills a pool and adds a shooter; a typical test then sets HitEffects, puts up a Wall, calls Fire
 * and runs FlyUntilReturned before it looks at the results. The pool tests cover size and hand-out
 * order without any flight. Tests that run through several cases build a new Range for each, so
 * every case starts with a full pool and no effects left over.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Battlefield.h"
#include "Source/Scripts/Game/BulletScript.h"
#include "Source/Scripts/Game/BulletsPool.h"
#include "Source/Scripts/Game/Vehicles/Vehicle.h"
#include "support/TestVehicle.h"
#include "weapons/ExplosiveBarrelScript.h"
#include "weapons/GasTankScript.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// The four values differ, so the vehicle test can tell that the Head value was dealt and not
// another one.
const BodyPart::WeaponDamage kRifle{60, 30, 40, 20};

// A bullet template with one effect of each kind, a pool of them under "Manager", a shooter,
// and a wall ahead of the muzzle.
struct Range : Battlefield {
  // The Battlefield base is built before this member and destroyed after it, so the world exists
  // for the pool's whole life.
  BulletsPool pool;
  GameObject* manager = nullptr;
  Character* shooter = nullptr;

  Range() {
    // The shared tag is how Effects() finds these objects, and the "Effect" ending of the name is
    // where it cuts to get back "Metal" or "Dirt".
    for (const char* effect : {"Metal", "Dirt", "Concrete", "Blood"})
      world.assets.Write(std::string("prefabs/") + effect + ".json",
                         std::string(R"({"name": ")") + effect + R"(Effect", "tag": "Effect"})");
    // Without gravity a shot along z stays level and meets the wall. The lifetime of 2 seconds is
    // what the untouched flight test measures against.
    world.assets.Write("prefabs/bullet.json", R"({"name": "Bullet", "components": [
      {"type": "Rigidbody", "_useGravity": false, "_mass": 0.01},
      {"type": "SphereCollider", "_radius": 0.05},
      {"type": "TrailRenderer"},
      {"type": "BulletScript", "_rigidbody": "Bullet", "_trail": "Bullet", "destroyAfter": 2,
       "metalImpactPrefabs": ["prefabs/Metal.json"], "dirtImpactPrefabs": ["prefabs/Dirt.json"],
       "concreteImpactPrefabs": ["prefabs/Concrete.json"], "bloodPrefab": "prefabs/Blood.json"}]})");
    pool.SetPrefab(
        {"prefabs/bullet.json", world->assets().Load<engine::Prefab>("prefabs/bullet.json")});
    pool.SetCount(2);
    manager = &world->CreateGameObject("Manager");
    // The 1 takes the place of the match setup's botsCount: 1 * 2 + 30 spare bullets makes the 32
    // that the tests expect.
    pool.Initialize(manager->transform(), 1);
    shooter = &Soldier("Shooter", "Player", {0, 1, -30});
  }

  // This is a player setting and not a property of the bullet, so tests choose it before they
  // fire.
  void HitEffects(bool on) { player().GameSettings.HitEffects = on; }

  // A static wall 5 m ahead of the muzzle at the origin.
  GameObject& Wall(const std::string& tag) {
    GameObject& wall = world->CreateGameObject("Wall");
    wall.SetTag(tag);
    wall.transform().SetPosition({0, 0, 5});
    // The wall is 0.2 m thick around z = 5, so its near face is at 4.9. A bullet at 100 m/s from
    // the origin gets there in about 0.05 s.
    wall.AddComponent<engine::BoxCollider>().SetSize({4, 4, 0.2f});
    return wall;
  }

  BulletScript& Fire(float speed = 100) {
    // GetBullet returns null once the pool is empty, so Fire needs at least one free bullet.
    BulletScript& bullet = *pool.GetBullet();
    // Initialize is given a position and a speed but no direction; the bullet flies the way it is
    // turned, so the rotation is set first.
    bullet.transform().SetRotation(engine::Quaternion::LookRotation(Vector3::forward()));
    bullet.Initialize(shooter, kRifle, {0, 0, 0}, speed);
    return bullet;
  }

  // Flies for at most `seconds` of frames; true once the bullet is back in the pool.
  bool FlyUntilReturned(BulletScript& bullet, float seconds = 1) {
    // The time limit becomes whole frames of 1/60 s, so 0.1 s is 6 frames. The loop stops early
    // once the flight has ended.
    for (int i = 0; i < int(seconds * 60) && bullet.inFlight(); ++i)
      world->Frame(1.0f / 60);
    return !bullet.inFlight() && !bullet.gameObject().activeSelf();
  }

  std::vector<std::string> Effects() {
    std::vector<std::string> names;
    // Waiting copies of the effects lie under the manager, yet tests without an impact expect an
    // empty list, so this search must find only the effects on show.
    for (GameObject* e : world->FindGameObjectsWithTag("Effect"))
      names.push_back(e->name().substr(0, e->name().find("Effect")));
    return names;
  }
};

}  // namespace

TEST(BulletsPool, HandsOutAsAStackOfFixedSize) {
  Range range;
  // The manager also parents the waiting copies of the bullets' hit effects.
  const auto bulletsMade = [&] {
    std::vector<BulletScript*> bullets;
    // The true includes inactive objects; bullets waiting in the pool are inactive and would
    // otherwise go uncounted.
    range.manager->GetComponentsInChildren(bullets, true);
    return bullets.size();
  };
  EXPECT_EQ(range.pool.freeCount(), 1u * 2 + BulletsPool::kSpareBullets);
  EXPECT_EQ(bulletsMade(), range.pool.freeCount());
  // Read before GetBullet lowers freeCount. With 32 bullets this is child 31, the last bullet
  // made.
  const auto& lastMade = range.manager->transform().GetChild(range.pool.freeCount() - 1);
  BulletScript* first = range.pool.GetBullet();
  EXPECT_EQ(&first->transform(), &lastMade) << "before any return, the last one made";
  EXPECT_TRUE(first->gameObject().activeSelf());
  EXPECT_EQ(range.pool.currentBullet(), first);
  BulletScript* second = range.pool.GetBullet();
  // Returned in the order first, second, so a stack has to give back second and then first.
  range.pool.RestoreBullet(*first);
  range.pool.RestoreBullet(*second);
  EXPECT_FALSE(first->gameObject().activeSelf());
  EXPECT_EQ(range.pool.GetBullet(), second) << "the most recently returned goes out first";
  EXPECT_EQ(range.pool.GetBullet(), first);

  while (range.pool.freeCount() > 0)
    range.pool.GetBullet();
  EXPECT_EQ(range.pool.GetBullet(), nullptr) << "the pool never grows";
  EXPECT_EQ(bulletsMade(), 32u);
}

TEST(BulletScript, UntouchedFlightEndsAfterItsLifetime) {
  Range range;
  // At 5 m/s one physics step of 0.02 s covers 0.1 m, enough to pass the 0.05 check. No wall is
  // put up, so the flight runs its full time.
  BulletScript& bullet = range.Fire(5);
  range.Step();
  EXPECT_GT(bullet.transform().position().z, 0.05f) << "flown by the physics world";
  // With the step above, 1.92 s have passed here, just short of the 2 s lifetime; the next call
  // takes it to 2.12 s.
  EXPECT_FALSE(range.FlyUntilReturned(bullet, 1.9f));
  EXPECT_TRUE(range.FlyUntilReturned(bullet, 0.2f));
  // A returned bullet is reset: back at the origin and kinematic, so physics does not move it
  // while it waits.
  EXPECT_TRUE(bullet.transform().position() == Vector3::zero());
  EXPECT_TRUE(bullet.rigidbody()->isKinematic());
  EXPECT_EQ(range.pool.freeCount(), 32u);
}

// A miss flying on past everything that stands in the map has nothing left to hit and ends its
// flight there; a bullet from outside flying toward the map flies on and strikes.
TEST(BulletScript, AMissEndsOnceItHasLeftTheBattlefield) {
  struct Case {
    const char* what;
    Vector3 from;
    Vector3 toward;
    bool strikes;
  };
  // The wall covers x and y from -2 to 2. The side case starts in front of it at z = 4 and flies
  // parallel to it. The last case needs about 0.45 s to reach it from z = -40, and its x of 1.5
  // keeps it clear of the shooter at x = 0.
  const Case cases[] = {
      {"away from the wall, behind it", {0, 0, 0}, Vector3::back(), false},
      {"past its side", {1.5f, 0, 4}, Vector3::right(), false},
      {"into the sky high above it", {0, 205, 5}, Vector3::up(), false},
      {"toward it from far outside", {1.5f, 0, -40}, Vector3::forward(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Range range;
    range.HitEffects(true);
    range.Wall("Dirt");
    BulletScript& bullet = *range.pool.GetBullet();
    bullet.transform().SetRotation(engine::Quaternion::LookRotation(c.toward));
    bullet.Initialize(range.shooter, kRifle, c.from, 100);
    // A miss gets only 6 frames, so running out of its lifetime cannot pass for leaving the
    // battlefield.
    const bool returned = range.FlyUntilReturned(bullet, c.strikes ? 1 : 0.1f);
    EXPECT_TRUE(returned) << "back in the pool well before its two seconds";
    EXPECT_EQ(range.Effects().size(), c.strikes ? 1u : 0u);
  }
}

TEST(BulletScript, SurfaceTagsPickTheirImpactEffect) {
  struct Case {
    const char* tag;
    bool hitEffects;
    std::vector<std::string> effects;
  };
  // Environment shares the Dirt effect, and an untagged surface shows none even with the setting
  // on.
  const Case cases[] = {
      {"Metal", true, {"Metal"}},
      {"Dirt", true, {"Dirt"}},
      {"Environment", true, {"Dirt"}},
      {"Concrete", true, {"Concrete"}},
      {"Untagged", true, {}},
      {"Metal", false, {}},
      {"Dirt", false, {}},
      {"Environment", false, {}},
      {"Concrete", false, {}},
  };
  for (const Case& c : cases) {
    Range range;
    range.HitEffects(c.hitEffects);
    range.Wall(c.tag);
    BulletScript& bullet = range.Fire();
    EXPECT_TRUE(range.FlyUntilReturned(bullet)) << c.tag;
    EXPECT_EQ(range.Effects(), c.effects) << c.tag << (c.hitEffects ? " with" : " without");
    for (GameObject* e : range.world->FindGameObjectsWithTag("Effect")) {
      EXPECT_LT(e->transform().position().z, 5) << "shown where the bullet struck";
      // The bullet comes from the -z side, so the normal of the face it strikes points along -z
      // and forward.z is close to -1.
      EXPECT_LT(e->transform().forward().z, -0.9f) << "facing along the wall's normal";
    }
    EXPECT_EQ(range.pool.freeCount(), 32u) << "the bullet is back whatever it struck";
  }
}

TEST(BulletScript, BodyPartHitBleedsWhateverTheSetting) {
  for (bool hitEffects : {true, false}) {
    Range range;
    range.HitEffects(hitEffects);
    GameObject& chest = range.Wall("BodyPart");
    BodyPart& part = chest.AddComponent<BodyPart>();
    part.SetBodyType(BodyPart::BodyType::Leg);
    std::vector<int> damages;
    // The damage is not exact: it may lie from 10 below the Leg value up to, but not including, 10
    // above it.
    part.OnHit.Add([&](Character* who, int damage, Vector3 direction) {
      EXPECT_EQ(who, range.shooter);
      EXPECT_TRUE(direction == Vector3::forward());
      damages.push_back(damage);
    });
    EXPECT_TRUE(range.FlyUntilReturned(range.Fire()));
    ASSERT_EQ(damages.size(), 1u) << "one contact per flight";
    EXPECT_GE(damages[0], kRifle.Leg - 10);
    EXPECT_LT(damages[0], kRifle.Leg + 10);
    EXPECT_EQ(range.Effects(), std::vector<std::string>{"Blood"});
  }
}

TEST(BulletScript, VehicleHitDealsTheHeadValueAndCarriesTheEffect) {
  for (bool hitEffects : {true, false}) {
    Range range;
    range.HitEffects(hitEffects);
    GameObject& jeep = range.world->CreateGameObject("Jeep");
    TestVehicle& vehicle = jeep.AddComponent<TestVehicle>();
    jeep.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    GameObject& hull = range.Wall("Vehicle");
    // The collider sits on the hull and the vehicle component on its parent, so a hit has to be
    // passed up from the part that was struck to the jeep.
    hull.transform().SetParent(&jeep.transform());
    jeep.SetTag("Vehicle");
    EXPECT_TRUE(range.FlyUntilReturned(range.Fire()));
    ASSERT_EQ(vehicle.hits.size(), 1u);
    // Unlike a body part, a vehicle takes the exact Head value with no spread.
    EXPECT_EQ(vehicle.hits[0], (std::pair<Character*, int>{range.shooter, kRifle.Head}));
    const auto effects = range.world->FindGameObjectsWithTag("Effect");
    ASSERT_EQ(effects.size(), hitEffects ? 1u : 0u);
    if (hitEffects) {
      EXPECT_EQ(effects[0]->transform().parent(), &jeep.transform()) << "moves with it";
    }
  }
}

TEST(BulletScript, ExplosivePropsAreSetOffWithTheShooterCredited) {
  for (const char* tag : {"ExplosiveBarrel", "GasTank"}) {
    SCOPED_TRACE(tag);
    Range range;
    range.HitEffects(true);
    GameObject& prop = range.Wall(tag);
    // Both scripts sit on the same prop, so only the tag can decide which one is set off. The
    // other must stay untouched.
    auto& barrel = prop.AddComponent<ExplosiveBarrelScript>();
    auto& tank = prop.AddComponent<GasTankScript>();
    EXPECT_TRUE(range.FlyUntilReturned(range.Fire()));
    const bool isBarrel = std::string(tag) == "ExplosiveBarrel";
    EXPECT_EQ(barrel.routineStarted, isBarrel);
    EXPECT_EQ(tank.routineStarted, !isBarrel);
    EXPECT_EQ(isBarrel ? barrel.shooter() : tank.shooter(), range.shooter);
    EXPECT_TRUE(range.Effects().empty());
  }
}

TEST(BulletsPool, SizeComesFromTheMatchSetup) {
  Range range;
  // Set before Initialize, which is called below without a count and so takes it from here: 12 * 4
  // + 30 = 78 bullets.
  range.player().LoadLevelSettings.botsCount = 12;
  BulletsPool pool;
  pool.SetPrefab(
      {"prefabs/bullet.json", range.world->assets().Load<engine::Prefab>("prefabs/bullet.json")});
  pool.SetCount(4);
  GameObject& manager = range.world->CreateGameObject("Manager2");
  pool.Initialize(manager.transform());
  EXPECT_EQ(pool.freeCount(), 12u * 4 + 30);
}
