/*
 * Checks how a soldier's health is stored and how a body part turns a weapon's damage table into
 * one random hit. The two sides are tested apart: health is written straight to a Character, while
 * hits are read from the OnHit event of a lone BodyPart. Listeners collect what was raised, and
 * the tests compare that with tables of expected values.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "Battlefield.h"

using BodyType = BodyPart::BodyType;

TEST(Character, HealthIsClampedAndDeathIsRaisedOnce) {
  struct Case {
    const char* what;
    std::vector<int> writes;
    std::vector<int> reported;
    int deaths;
  };
  // The reported values are the ones after clamping, one for each write, even when the value did
  // not change.
  const Case cases[] = {
      {"below zero stores 0 and dies", {-5}, {0}, 1},
      {"above the cap stores 100", {250}, {100}, 0},
      {"zero twice reports twice, dies once", {0, 0}, {0, 0}, 1},
      {"healing after death does not revive", {0, 40, 0}, {0, 40, 0}, 1},
      {"plain values pass through", {70, 1}, {70, 1}, 0},
  };
  // Death is final for a soldier, so each case needs a new one.
  for (const Case& c : cases) {
    Battlefield field;
    Character& soldier = field.Soldier("S", "BlueCharacter", {});
    std::vector<int> reported;
    int deaths = 0;
    soldier.onHealthChanged.Add([&](int h) { reported.push_back(h); });
    soldier.onDied.Add([&](Character& who) {
      EXPECT_EQ(&who, &soldier);
      EXPECT_FALSE(who.alive()) << "alive is cleared before onDied";
      ++deaths;
    });
    for (int v : c.writes)
      soldier.SetHealth(v);
    EXPECT_EQ(reported, c.reported) << c.what;
    EXPECT_EQ(soldier.health(), c.reported.back()) << c.what;
    EXPECT_EQ(deaths, c.deaths) << c.what;
    EXPECT_EQ(soldier.alive(), c.deaths == 0) << c.what;
  }
}

TEST(BodyPart, DrawsUniformlyAroundTheZonesValueWithAnExclusiveTop) {
  struct Case {
    BodyType zone;
    BodyPart::WeaponDamage damage;
    int nominal;
  };
  const Case cases[] = {
      {BodyType::Leg, {100, 50, 40, 30}, 30}, {BodyType::Head, {100, 50, 40, 30}, 100},
      {BodyType::Arm, {100, 50, 40, 30}, 50}, {BodyType::Body, {100, 50, 40, 30}, 40},
      {BodyType::Body, {0, 0, 0, 0}, 0},  // may come out negative, which heals
  };
  Battlefield field;
  Character& shooter = field.Soldier("Shooter", "Player", {});
  engine::GameObject& zone = field.world->CreateGameObject("Zone");
  BodyPart& part = zone.AddComponent<BodyPart>();
  for (const Case& c : cases) {
    part.SetBodyType(c.zone);
    std::vector<int> counts(20, 0);
    int low = INT_MAX, high = INT_MIN;
    // The part is shared by all cases, and the previous listener still refers to locals of an
    // earlier pass that no longer exist.
    part.OnHit.Clear();
    part.OnHit.Add([&](Character* who, int damage, engine::Vector3 direction) {
      EXPECT_EQ(who, &shooter);
      // A direction of length 2 shows that it is handed on as given, not normalised.
      EXPECT_TRUE(direction == (engine::Vector3{0, 0, 2}));
      low = std::min(low, damage);
      high = std::max(high, damage);
      // For a nominal 30, a damage of 20 falls in slot 0 and 39 in slot 19. A value outside is
      // kept out of the array and shows up in low or high instead.
      const int slot = damage - (c.nominal - 10);
      if (slot >= 0 && slot < 20) ++counts[static_cast<std::size_t>(slot)];
    });
    // With 2000 draws each outcome is expected 100 times with a deviation of about 10, so the
    // floor of 40 does not fail by chance.
    for (int i = 0; i < 2000; ++i)
      part.Hit(&shooter, c.damage, {0, 0, 2});
    EXPECT_EQ(low, c.nominal - 10);
    EXPECT_EQ(high, c.nominal + 9) << "nominal + 10 is never drawn";
    for (int n : counts)
      EXPECT_GT(n, 40) << "each of the twenty outcomes comes up about 100 times in 2000";
  }
}

TEST(BodyPart, HitsWithoutShooterReportAndStrayZonesDoNothing) {
  Battlefield field;
  BodyPart& part = field.world->CreateGameObject("Zone").AddComponent<BodyPart>();
  std::vector<Character*> shooters;
  part.OnHit.Add([&](Character* who, int, engine::Vector3) { shooters.push_back(who); });
  part.SetBodyType(BodyType::Head);
  part.Hit(nullptr, {10, 10, 10, 10}, {});
  EXPECT_EQ(shooters, std::vector<Character*>{nullptr});
  // The value 7 matches no zone, so no damage can be chosen and the event must not be raised.
  part.SetBodyType(static_cast<BodyType>(7));
  part.Hit(nullptr, {10, 10, 10, 10}, {});
  EXPECT_EQ(shooters.size(), 1u) << "a zone of no known kind hurts nobody";
  BodyPart& deaf = field.world->CreateGameObject("Deaf").AddComponent<BodyPart>();
  deaf.Hit(nullptr, {10, 10, 10, 10}, {});  // nobody listens: lost silently
}
