// Bots fighting on map 1: the real terrain, scenery, navigation mesh, bullet pool and spawners,
// in a match started by a deploy, with the bots placed by the test and ticked by their
// spawners as in any match.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "Source/Scripts/Game/Characters/Bot/Bot.h"
#include "Source/Scripts/Game/Control Points/ControlPoint.h"
#include "Source/Scripts/Game/MatchManager.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Prefab.h"
#include "support/MapGame.h"

using engine::Vector3;
using MovingState = Bot::BotData::MovingState;

namespace {

// The open ground by map 1's control point C, off the line through its flag.
const Vector3 kPointC{261.748f, 0, 238.252f};
const Vector3 kWest = kPointC + Vector3{-2, 0, 14};
const Vector3 kEast = kPointC + Vector3{14, 0, -2};
const Vector3 kEye{0, 1.4f, 0};

struct Skirmish : MapGame {
  MatchManager* manager = nullptr;

  Skirmish() {
    LoadMap(1);
    player().LoadLevelSettings.botsCount = 0;
    player().LoadLevelSettings.noVehicles = true;
    manager = MatchManager::Instance(*world);
    match().SelectedControlPointId = match().BlueControlPoints.front()->ControlPointId;
    manager->OnDeploy();
    bootstrap().ChangeGameState(Velmor::GameStateID::Game);
    // With no point to go for, a bot stands where it is put.
    match().BlueControlPoints.clear();
    match().RedControlPoints.clear();
    match().WhiteControlPoints.clear();
  }

  Vector3 Ground(Vector3 p) const {
    p.y = manager->Terrain->SampleHeight(p) + manager->Terrain->transform().position().y;
    return p;
  }

  // A bot of the team's template on the ground at `at`, facing `toward`, as its spawner makes
  // one: one second's bout of fighting, one second's pause, a 60 degree view cone.
  Bot& Place(bool blue, const Vector3& at, const Vector3& toward) {
    const auto prefab = world->assets().Load<engine::Prefab>(
        blue ? "game/prefabs/BotBlue.prefab.json" : "game/prefabs/BotRed.prefab.json");
    Vector3 facing = toward - at;
    facing.y = 0;
    engine::GameObject& object =
        world->Instantiate(*prefab, Ground(at), engine::Quaternion::LookRotation(facing));
    Bot& bot = *object.GetComponent<Bot>();
    bot.Data.isBlue = blue;
    bot.SetRanges({4, 4}, {1, 1}, {1, 1}, {120, 120});
    (blue ? match().BlueBots : match().RedBots).emplace_back(&bot);
    bot.Initialize();
    return bot;
  }

  // What a sight ray from `from`'s eye toward `to` meets first.
  const engine::GameObject* FirstInSight(const Vector3& from, const Vector3& to) {
    const Vector3 eye = Ground(from) + kEye;
    const Vector3 direction = (to - eye).normalized();
    engine::RaycastHit hit;
    const auto mask = world->layers().GetMask({"Ground", "Environment", "Character", "Player"});
    if (!world->GetSubsystem<engine::PhysicsWorld>()->Raycast(eye + direction, direction, 150, hit,
                                                              mask))
      return nullptr;
    return &hit.collider->gameObject();
  }
};

// Counts the hits a bot's hit zones take, by zone.
struct Wounds {
  std::array<int, 4> byZone{};  // by BodyPart::BodyType

  explicit Wounds(Bot& bot) {
    std::vector<BodyPart*> parts;
    bot.gameObject().GetComponentsInChildren(parts);
    for (BodyPart* part : parts)
      part->OnHit.Add(
          [this, part](Character*, int, Vector3) { ++byZone.at(std::size_t(part->bodyType())); });
  }
  int legs() const { return byZone[std::size_t(BodyPart::BodyType::Leg)]; }
  int aboveTheLegs() const { return byZone[0] + byZone[1] + byZone[2]; }  // head, arms, body
};

TEST(BotCombat, ARedAndABlueBotInTheOpenShootItOutWithPooledBullets) {
  Skirmish s;
  Bot& blue = s.Place(true, kWest, kEast);
  Bot& red = s.Place(false, kEast, kWest);
  // Two bots at full health can fell each other, the second by the bullets already in flight;
  // red starts wounded, so that one falls first whatever the draws.
  red.SetHealth(40);
  ASSERT_EQ(s.FirstInSight(kWest, red.transform().position() + kEye), &red.gameObject())
      << "nothing stands between them";
  const engine::Ref<Bot> blueAlive(blue), redAlive(red);
  const Wounds blueWounds(blue), redWounds(red);
  const BulletsPool& pool = s.manager->bulletsPool();
  const std::size_t poolSize = pool.freeCount();

  // Each sees the other at its first search and turns on it.
  s.Frames(1);
  EXPECT_EQ(blue.Data.enemy.get(), &red);
  EXPECT_EQ(red.Data.enemy.get(), &blue);
  EXPECT_EQ(blue.Data.movingState, MovingState::Shooting);
  EXPECT_EQ(red.Data.movingState, MovingState::Shooting);

  // They fire through the match's pool until one falls.
  std::size_t fewestFree = poolSize;
  int frames = 0;
  while (blue.alive() && red.alive() && frames < 6 * 60) {
    s.Frames(1);
    ++frames;
    fewestFree = std::min(fewestFree, pool.freeCount());
  }
  ASSERT_TRUE(!blue.alive() || !red.alive()) << "no one fell in six seconds";
  EXPECT_GT(pool.bulletsFired(), 4);
  EXPECT_LT(fewestFree, poolSize) << "bullets were in flight";
  // Aimed at the chest, the bullets land above the legs.
  const Wounds& loser = blue.alive() ? redWounds : blueWounds;
  EXPECT_GE(loser.aboveTheLegs(), 2);
  EXPECT_GT(blueWounds.aboveTheLegs() + redWounds.aboveTheLegs(),
            blueWounds.legs() + redWounds.legs());

  // The kill goes to the other side; the winner's bout ends and it fires no more.
  Bot& winner = blue.alive() ? blue : red;
  EXPECT_EQ(s.match().BlueTeamKills() + s.match().RedTeamKills(), 1);
  EXPECT_EQ(winner.Data.isBlue ? s.match().BlueTeamKills() : s.match().RedTeamKills(), 1);
  EXPECT_EQ(s.match().BlueBots.size() + s.match().RedBots.size(), 1u) << "the dead left its list";
  s.Frames(2);
  EXPECT_EQ(winner.Data.enemy.get(), nullptr);
  EXPECT_NE(winner.Data.movingState, MovingState::Shooting);
  const long fired = pool.bulletsFired();
  s.Seconds(1);
  EXPECT_EQ(pool.bulletsFired(), fired);
  EXPECT_GT(winner.health(), 0);
  const engine::Ref<Bot>& corpse = &winner == &blue ? redAlive : blueAlive;
  s.Seconds(6);
  EXPECT_FALSE(corpse) << "the corpse is taken away";
}

// Red bots go after the player before anything else, two at a time: a slot is taken when a bot
// picks the player and given back when its bout ends or it dies, and the count always matches
// the red bots that hold the player as their enemy.
TEST(BotCombat, RedBotsTakeAndGiveBackThePlayersAttackerSlotsAsFightsStartEndAndTheyDie) {
  Skirmish s;
  Character* player = s.match().Player.get();
  ASSERT_NE(player, nullptr);
  // The player's body is a capsule round its middle, standing on the ground.
  player->transform().SetPosition(s.Ground(kWest) + Vector3{0, 0.9f, 0});
  const Vector3 across{-0.7f, 0, -0.7f};  // sideways to the line between them
  std::vector<Bot*> reds;
  for (const float side : {-2.5f, 0.0f, 2.5f}) {
    Bot& red = s.Place(false, kEast + across * side, kWest);
    // Blanks: every zone's randomised damage stays below zero, and health tops out at 100.
    red.weapon().SetDamage({-10, -10, -10, -10});
    reds.push_back(&red);
  }
  for (Bot* red : reds)
    ASSERT_EQ(s.FirstInSight(red->transform().position(), player->transform().position()),
              &player->gameObject())
        << "nothing stands between the player and a red bot";
  std::vector<engine::Ref<Bot>> alive(reds.begin(), reds.end());
  const auto attackers = [&] {
    return static_cast<int>(std::count_if(alive.begin(), alive.end(), [&](const auto& red) {
      return red && red->alive() && red->Data.enemy.get() == player;
    }));
  };
  std::vector<bool> hadThePlayer(reds.size(), false);
  int most = 0;
  // False, with a failure, at the first frame where the count and the fights disagree.
  const auto run = [&](float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      s.Frames(1);
      if (s.match().BotsAttackingPlayer != attackers()) {
        ADD_FAILURE() << s.match().BotsAttackingPlayer << " slots taken by " << attackers()
                      << " red bots after the player";
        return false;
      }
      most = std::max(most, attackers());
      for (std::size_t k = 0; k < reds.size(); ++k)
        if (alive[k] && alive[k]->Data.enemy.get() == player) hadThePlayer[k] = true;
    }
    return true;
  };

  ASSERT_TRUE(run(0.1f));
  EXPECT_EQ(s.match().BotsAttackingPlayer, 2) << "the first two take both slots";
  EXPECT_FALSE(hadThePlayer[2]) << "the third finds both taken";
  const long fired = s.manager->bulletsPool().bulletsFired();
  EXPECT_GT(fired, 0);

  // The first bouts end after a second: their slots come back and the third takes one.
  ASSERT_TRUE(run(1.5f));
  EXPECT_TRUE(hadThePlayer[2]);
  EXPECT_EQ(most, 2);
  EXPECT_GT(s.manager->bulletsPool().bulletsFired(), fired);

  // A bot killed while it fights the player gives its slot back at once.
  ASSERT_TRUE(run(2.5f));
  const auto fighter = std::find_if(
      reds.begin(), reds.end(), [&](const Bot* red) { return red->Data.enemy.get() == player; });
  ASSERT_NE(fighter, reds.end()) << "someone is after the player";
  const int before = s.match().BotsAttackingPlayer;
  (*fighter)->SetHealth(0);
  EXPECT_EQ(s.match().BotsAttackingPlayer, before - 1);
  ASSERT_TRUE(run(3));
  EXPECT_EQ(most, 2);
  EXPECT_GT(player->health(), 0) << "blanks";
}

}  // namespace
