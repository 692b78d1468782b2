/*
 * Checks how soldiers are spawned, choose and walk to control points, see and answer enemies, die
 * and leave stains. A test builds its own BotField, places control points, then gets bots either
 * from the match manager's spawners or directly from MakeBot. Frames move the clock, physics and
 * navigation, while bots from MakeBot decide only when the test calls UpdateLogic, so a test
 * controls how much time lies between two decisions. Results are read from the bot's Data and from
 * the match's shared lists and counters, which spawning, dying and changing flags all alter.
 * Points therefore have to stand before the bots that should choose among them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>

#include "BotField.h"
#include "engine/core/LogCapture.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"

using engine::Vector3;
using FlagstockType = Flagstock::FlagstockType;
using MovingState = Bot::BotData::MovingState;

namespace {

// Runs the bots' decision step for `seconds` of frames, as their spawners would.
void Tick(BotField& f, const std::vector<Bot*>& bots, float seconds) {
  // The frame comes first, so a bot decides on positions that are already up to date. Null entries
  // are skipped, but the pointers are raw: the bots passed in must outlive the whole call.
  for (float t = 0; t < seconds; t += 1.0f / 60.0f) {
    f.Frame();
    for (Bot* bot : bots)
      if (bot) bot->UpdateLogic();
  }
}

// The expected counts follow from share times bots, truncated, plus one. At 20 bots and a balance
// of 1.2, blue gets 20 * 1.2 = 24, plus one = 25, which fits its 30 spots, while red's share is 20
// * (1 - 1.2) = -4 and yields nobody. With 6 spots the 11 wanted are cut to 6.
TEST(BotSpawner, InitialBotsPerTeam) {
  struct Case {
    int bots;
    float balance;
    int spots;
    std::size_t blue, red;
    bool warned;
  } cases[] = {
      {0, 0.5f, 12, 0, 0, false},  // no bots, no respawns
      {1, 0.5f, 12, 1, 1, false},  // 0.5 each, truncated, plus one
      {20, 0.5f, 12, 11, 11, false},
      {20, 0.5f, 6, 6, 6, true},     // too few spots: as many as there are, and a warning
      {20, 1.2f, 30, 25, 0, false},  // a negative share makes nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bots << " bots at " << c.balance << ", " << c.spots);
    BotField f;
    // The capture has to be listening before SpawnBots, since that is where the warning about too
    // few spots is expected.
    engine::LogCapture log(f.world->log());
    f.settings().botsCount = c.bots;
    f.settings().botTeamBalance = c.balance;
    f.Point("A", FlagstockType::Blue, {-40, 0, 0}, c.spots);
    f.Point("E", FlagstockType::Red, {40, 0, 0}, c.spots);
    f.Manager().SpawnBots();
    EXPECT_EQ(f.match().BlueBots.size(), c.blue);
    EXPECT_EQ(f.match().RedBots.size(), c.red);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) > 0, c.warned);
    for (const auto* list : {&f.match().BlueBots, &f.match().RedBots}) {
      // Two bots on one spot would collapse into a single entry of the set, so equal sizes prove
      // that the places are distinct. Height is left out, as the field is flat.
      std::set<std::tuple<float, float>> places;
      for (const auto& bot : *list) {
        EXPECT_TRUE(bot->initialized());
        places.emplace(bot->transform().position().x, bot->transform().position().z);
      }
      EXPECT_EQ(places.size(), list->size()) << "one bot per spot";
    }
  }
}

TEST(BotSpawner, ReplacesTheDeadInRealTimeOnlyWhileTheSideHoldsAPoint) {
  BotField f;
  f.settings().botsCount = 1;
  f.settings().spawnTime = 5;
  f.Point("A", FlagstockType::Blue, {-40, 0, 0});
  f.Point("E", FlagstockType::Red, {40, 0, 0});
  f.Manager().SpawnBots();
  ASSERT_EQ(f.match().RedBots.size(), 1u);
  Bot* red = f.match().RedBots.front().get();

  // Paused: the game's clock stands, real time goes on.
  f.world->SetTimeScale(0);
  // After this the pointer must not be used again: the soldier is dead, and the one that appears
  // later is a new entry in the list.
  red->SetHealth(0);
  EXPECT_TRUE(f.match().RedBots.empty()) << "the dead leave their list at once";
  EXPECT_EQ(f.match().BlueTeamKills(), 1);
  // The two waits bracket the spawn time of 5: still empty after 4.9 seconds, filled after about
  // 5.1. With the time scale at 0, only a timer running on real time can get there.
  f.Seconds(4.9f);
  EXPECT_TRUE(f.match().RedBots.empty());
  f.Seconds(0.2f);
  ASSERT_EQ(f.match().RedBots.size(), 1u) << "five real seconds later";
  f.world->SetTimeScale(1);

  // A side with no point loses its dead for good, even if it takes one later.
  f.match().RedControlPoints.clear();
  f.match().RedBots.front()->SetHealth(0);
  // Runs past the five-second wait while red's list of points is empty, so the moment for a
  // replacement has gone by before D is added. The further second shows that the replacement is
  // dropped, not merely postponed.
  f.Seconds(5.5f);
  f.Point("D", FlagstockType::Red, {20, 0, 0});
  f.Seconds(1);
  EXPECT_TRUE(f.match().RedBots.empty());
}

TEST(Bot, ArrivingAtAPointOfItsOwnColourLeavesAtOnce) {
  BotField f;
  ControlPoint& white = f.Point("C", FlagstockType::White, {0, 0, 0});
  f.Point("A", FlagstockType::Blue, {-40, 0, 0});
  ControlPoint& red = f.Point("E", FlagstockType::Red, {40, 0, 30});
  // A second red point matters for the later half: if the goal that turns blue is a red one, red
  // still holds another. A bot can choose nothing while red holds no point.
  ControlPoint& otherRed = f.Point("D", FlagstockType::Red, {40, 0, -30});
  f.Frame();
  Bot& bot = f.MakeBot(true, {-40, 0, 0});
  const ControlPoint* chosen = bot.Data.controlPoint.get();
  ASSERT_TRUE(chosen == &white || chosen == &red || chosen == &otherRed);
  EXPECT_EQ(bot.Data.movingState, MovingState::MovingToControlPoint);
  // The bot walks there on the mesh and starts roaming its spots.
  ControlPoint* first = bot.Data.controlPoint.get();
  Tick(f, {&bot}, 30);
  EXPECT_EQ(bot.Data.controlPoint.get(), first);
  EXPECT_EQ(bot.Data.movingState, MovingState::TakingControlPoint);
  EXPECT_LT(Vector3::Distance(bot.transform().position(), first->transform().position()), 8);

  // Its goal turns blue before it arrives: it picks another point the same frame it notices.
  Bot& second = f.MakeBot(true, {-40, 0, 0});
  ControlPoint* goal = second.Data.controlPoint.get();
  ASSERT_NE(goal, nullptr);
  // As when its flag comes up blue: the match's lists of points follow the colour.
  Flagstock& flag = *goal->transform().GetChild(0).gameObject().GetComponent<Flagstock>();
  // The event carries the old colour, so it is saved before Type is overwritten, and Type is
  // already blue when the listeners run.
  const FlagstockType was = flag.Type;
  flag.Type = FlagstockType::Blue;
  flag.OnFlagColorChanged.Raise(was);
  // No frame passes between the change of colour and this single step, so the new choice must come
  // from the decision itself and not from walking or waiting.
  second.UpdateLogic();
  EXPECT_NE(second.Data.controlPoint.get(), goal);
  EXPECT_EQ(second.Data.movingState, MovingState::MovingToControlPoint);
}

TEST(Bot, SeesWithinItsConeAndWaitsBetweenSightChecks) {
  // Looking angle 120: the cone is 60 degrees round the facing (+z).
  struct Case {
    const char* name;
    float bearing;  // of the enemy, in degrees off the facing
    bool seen;
  };
  const Case cases[] = {
      {"nearly ahead", 11.3f, true},
      {"inside the cone's edge", 55, true},
      {"just past the cone's edge", 65, false},
      {"exactly behind", 180, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BotField f;
    f.Point("A", FlagstockType::Blue, {-60, 0, 60});
    f.Point("E", FlagstockType::Red, {60, 0, 60});
    f.Frame();
    Bot& blue = f.MakeBot(true, {0, 0, 0});
    blue.navMeshAgent()->SetEnabled(false);  // keeps facing +z
    const float radians = c.bearing * 3.14159265f / 180;
    // Puts the enemy 25 units away at the given bearing, measured from +z towards +x. For 55
    // degrees that is about (20.5, 0, 14.3), inside the 60 degrees on that side; for 65 it is
    // about (22.7, 0, 10.6), outside.
    Bot& red = f.MakeBot(false, {25 * std::sin(radians), 0, 25 * std::cos(radians)});
    red.navMeshAgent()->SetEnabled(false);
    f.Frame();
    if (c.seen) {
      blue.UpdateLogic();
      EXPECT_EQ(blue.Data.enemy.get(), &red);
      EXPECT_EQ(blue.Data.movingState, MovingState::Shooting);
      // No frame follows the decision, so the delay still has its full starting value.
      EXPECT_FLOAT_EQ(blue.raycastDelay(), Bot::RAYCAST_DELAY);
      continue;
    }
    // Half a second of repeated looks, so that the enemy is not missed just because a single check
    // was skipped.
    for (int i = 0; i < 30; ++i) {
      blue.UpdateLogic();
      f.Frame();
    }
    EXPECT_EQ(blue.Data.enemy.get(), nullptr) << "never found";
    EXPECT_FLOAT_EQ(blue.raycastDelay(), 0) << "a failed view test casts no ray";
  }
}

TEST(Bot, HitReactionsByTeamAndKillCredit) {
  BotField f;
  f.Point("A", FlagstockType::Blue, {-60, 0, 0});
  f.Point("E", FlagstockType::Red, {60, 0, 0});
  f.Frame();
  Bot& blue = f.MakeBot(true, {0, 0, 0});
  Bot& red = f.MakeBot(false, {0, 0, 10});
  Bot& otherBlue = f.MakeBot(true, {5, 0, 0});
  engine::GameObject& playerObject = f.world->CreateGameObject("Player");
  playerObject.SetTag("Player");
  Character& player = playerObject.AddComponent<Character>();
  int markers = 0;
  // Counts the player's hits on either team: the first two rows are his, the other two come from
  // bots, hence 2 at the end.
  f.match().OnPlayerHitSomeone.Add([&](engine::GameObject&) { ++markers; });

  struct Case {
    const char* name;
    Bot* target;
    Character* shooter;
    Character* expectedEnemy;
  } cases[] = {
      {"blue hit by the player flinches only", &blue, &player, nullptr},
      {"red hit by the player does not turn on the player", &red, &player, nullptr},
      {"blue hit by blue: friendly fire is not answered", &blue, &otherBlue, nullptr},
      {"red hit by blue turns on it at once", &red, &blue, &blue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share the same bots, and blue and red are each hit twice. The enemy is cleared so
    // that a row cannot pass on the last one's result, and health is read afresh because it keeps
    // falling.
    c.target->Data.enemy = nullptr;
    const int before = c.target->health();
    c.target->transform().GetChild(0).gameObject().GetComponent<BodyPart>()->Hit(
        c.shooter, {40, 40, 40, 40}, Vector3::forward());
    EXPECT_LT(c.target->health(), before);
    EXPECT_EQ(c.target->Data.enemy.get(), c.expectedEnemy);
  }
  EXPECT_EQ(markers, 2) << "the player's hits show a marker";

  // Every death is credited to the other side, whoever dealt it.
  otherBlue.SetHealth(0);
  EXPECT_EQ(f.match().RedTeamKills(), 1);
  red.SetHealth(0);
  EXPECT_EQ(f.match().BlueTeamKills(), 1);
  EXPECT_EQ(f.match().RedBots.size(), 0u);
  EXPECT_EQ(f.match().BlueBots.size(), 1u);
}

TEST(Bot, CorpseLeavesABloodDecalAndGoes) {
  BotField f;
  f.Point("A", FlagstockType::Blue, {-60, 0, 0});
  f.Point("E", FlagstockType::Red, {60, 0, 0});
  f.Frame();
  Bot& bot = f.MakeBot(false, {0, 0, 0});
  // This reference turns false once the object is destroyed, which lets the test ask about the
  // corpse after it has gone.
  engine::Ref<engine::GameObject> body(bot.gameObject());
  // Counts transforms, not decals, so any new object raises the number. The baseline is therefore
  // taken after the death, to leave out whatever dying itself creates.
  const auto decals = [&] { return f.world->FindObjectsOfType<engine::Transform>(true).size(); };
  bot.SetHealth(0);
  const std::size_t before = decals();
  f.Seconds(1.9f);
  EXPECT_EQ(decals(), before) << "nothing yet";
  f.Seconds(0.2f);
  EXPECT_GT(decals(), before) << "the decal after two seconds";
  // The stain lies flat: every corner of its mesh within a few centimetres of its height.
  if (const engine::GameObject* decal = f.world->Find("BloodDecal")) {
    const engine::Transform& t = decal->transform();
    const auto& mesh = decal->GetComponent<engine::MeshFilter>()->sharedMesh();
    ASSERT_TRUE(mesh);
    for (const Vector3& v : mesh->vertices)
      EXPECT_NEAR(t.TransformPoint(v).y, t.position().y, 0.03f)
          << "corner " << v.x << " " << v.y << " " << v.z;
  } else {
    ADD_FAILURE() << "no decal";
  }
  // Brings the total to about 3.9 seconds since the death; the 0.3 after it passes the four-second
  // mark.
  f.Seconds(1.8f);
  EXPECT_TRUE(body) << "the corpse lies four seconds";
  f.Seconds(0.3f);
  EXPECT_FALSE(body);
  EXPECT_NE(f.world->Find("BloodDecal"), nullptr) << "the decal stays";
}

}  // namespace

namespace {

// Every death of a long match leaves a stain; the map keeps only the newest few hundred.
TEST(Bot, AMatchKeepsAtMostAFixedNumberOfBloodDecals) {
  BotField f;
  f.Point("A", FlagstockType::Blue, {-60, 0, 0});
  f.Point("E", FlagstockType::Red, {60, 0, 0});
  MatchManager& manager = f.Manager();
  const auto stains = [&] {
    std::size_t n = 0;
    for (engine::MeshRenderer* r : f.world->FindObjectsOfType<engine::MeshRenderer>(true))
      n += r->gameObject().name() == "BloodDecal";
    return n;
  };
  engine::Ref<engine::GameObject> first;
  // Five batches of 60 make 300 deaths, which must exceed the capacity for the reuse of stains to
  // be tested at all; the assertion after the loop guards that.
  constexpr int kBatch = 60;
  int deaths = 0;
  for (int batch = 0; batch < 5; ++batch) {
    std::vector<Bot*> bots;
    for (int i = 0; i < kBatch; ++i)
      bots.push_back(&f.MakeBot(
          batch % 2 == 0, {-80.0f + 10.0f * float(i % 17), 0, -40.0f + 10.0f * float(i / 17)}));
    for (Bot* bot : bots)
      bot->SetHealth(0);
    deaths += kBatch;
    // Long enough for the stains, due after two seconds, and for the corpses to go after four, so
    // batches do not overlap.
    f.Seconds(4.2f);
    if (!first) first = f.world->Find("BloodDecal");
    EXPECT_EQ(stains(), std::min<std::size_t>(deaths, BloodDecals::kCapacity)) << deaths;
    EXPECT_EQ(manager.bloodDecals().count(), stains());
  }
  ASSERT_GT(deaths, int(BloodDecals::kCapacity));
  EXPECT_TRUE(first) << "the oldest stain is laid again, not made anew";
}

TEST(Bot, NoMoreThanTwoRedBotsGoAfterThePlayer) {
  BotField f;
  f.Point("A", FlagstockType::Blue, {-60, 0, 60});
  f.Point("E", FlagstockType::Red, {60, 0, 60});
  engine::GameObject& playerObject = f.world->CreateGameObject("Player");
  playerObject.SetTag("Player");
  playerObject.SetLayer(f.world->layers().NameToLayer("Character"));
  playerObject.transform().SetPosition({0, 0, 20});
  auto& capsule = playerObject.AddComponent<engine::CapsuleCollider>();
  capsule.SetCenter({0, 0.9f, 0});
  capsule.SetHeight(1.8f);
  playerObject.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
  f.match().Player = &playerObject.AddComponent<Character>();
  f.Frame();

  std::vector<Bot*> reds;
  // The player stands 20 units ahead, so the outer two see him about 8.5 degrees off their facing,
  // well inside the cone.
  for (const float x : {-3.0f, 0.0f, 3.0f}) {
    Bot& red = f.MakeBot(false, {x, 0, 0});
    red.navMeshAgent()->SetEnabled(false);  // keeps facing the player
    reds.push_back(&red);
  }
  f.Frame();
  // Order matters: the first two bots fill the limit of two, and the third finds it full.
  for (Bot* red : reds)
    red->UpdateLogic();
  EXPECT_EQ(reds[0]->Data.enemy.get(), f.match().Player.get());
  EXPECT_EQ(reds[1]->Data.enemy.get(), f.match().Player.get());
  EXPECT_EQ(reds[2]->Data.enemy.get(), nullptr) << "the third looks at blue bots only";
  EXPECT_EQ(f.match().BotsAttackingPlayer, 2);

  // One of the two lets go: the next search may take the player.
  f.match().BotsAttackingPlayer = 1;
  // Only the shared counter was lowered; the first two bots still have the player as enemy. The
  // third goes by the counter alone and raises it back to 2.
  reds[2]->UpdateLogic();
  EXPECT_EQ(reds[2]->Data.enemy.get(), f.match().Player.get());
  EXPECT_EQ(f.match().BotsAttackingPlayer, 2);
}

}  // namespace

namespace {

TEST(Bot, WithoutAPointToChooseStandsUntilOneCanBeChosen) {
  BotField f;
  f.Point("A", FlagstockType::Blue, {-40, 0, 0});
  f.Point("C", FlagstockType::White, {0, 0, 0});
  f.Frame();
  // Red holds nothing: no bot may choose.
  Bot& bot = f.MakeBot(true, {-40, 0, 0});
  EXPECT_EQ(bot.Data.controlPoint.get(), nullptr);
  const Vector3 start = bot.transform().position();
  Tick(f, {&bot}, 2);
  EXPECT_LT(Vector3::Distance(bot.transform().position(), start), 0.5f) << "it stands";

  f.Point("E", FlagstockType::Red, {40, 0, 0});
  f.Frame();
  // One ordinary decision step is enough to choose a point, without initialising the bot again.
  bot.UpdateLogic();
  ASSERT_NE(bot.Data.controlPoint.get(), nullptr);
  EXPECT_NE(bot.Data.controlPoint.get(), f.match().BlueControlPoints.front().get());
  Tick(f, {&bot}, 2);
  EXPECT_GT(Vector3::Distance(bot.transform().position(), start), 2) << "and walks";
}

}  // namespace
