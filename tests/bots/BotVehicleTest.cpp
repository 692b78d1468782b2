/*
 * Follows a blue bot through its dealings with a helicopter: reserving a seat, walking to it,
 * boarding through its trigger, getting off, and giving up when time runs out. VehicleField adds a
 * spawned TestVehicle to the field, and the tests alternate frames with UpdateLogic. Two counts
 * are kept apart: FreePlacesCount is what is still on offer to bots, while seated tells who is
 * aboard. A bot can thus hold a promise for a seat that is already taken.
 */
#include <gtest/gtest.h>

#include "BotField.h"
#include "Source/Scripts/Game/Vehicles/Vehicle.h"
#include "support/TestVehicle.h"

using engine::Vector3;
using FlagstockType = Flagstock::FlagstockType;
using MovingState = Bot::BotData::MovingState;

namespace {

// The field with one blue helicopter pool of one vehicle on a spot at `at`.
struct VehicleField : BotField {
  TestVehicle* vehicle = nullptr;

  explicit VehicleField(const Vector3& at) {
    // The type has to be registered before the prefab naming "TestVehicle" is parsed and spawned.
    world->types().Register<TestVehicle>();
    Point("A", FlagstockType::Blue, {0, 0, -60});
    Point("E", FlagstockType::Red, {0, 0, 60});
    MatchManager& m = Manager();
    engine::GameObject& spot = world->CreateGameObject("HelicopterSpot");
    spot.transform().SetPosition(at);
    HelicopterSpawner pool;
    pool.IsBlue = true;
    pool.spawnPoints().emplace_back(spot.transform());
    pool.SetPrefab(
        {"test/helicopter", engine::SceneLoader(*world).ParsePrefab(engine::Json::parse(R"({
      "name": "Helicopter", "tag": "Vehicle", "components": [
        {"type": "BoxCollider", "_isTrigger": true, "_size": [4, 3, 4]},
        {"type": "TestVehicle"}]})"),
                                                                    "test/helicopter")});
    m.helicoptersSpawners().push_back(pool);
    m.SpawnVehicles();
    // The cast holds because the pool's only vehicle is built from the prefab above, whose
    // component is a TestVehicle.
    vehicle = static_cast<TestVehicle*>(world->FindObjectOfType<Vehicle>());
    Frame();
  }
};

TEST(BotVehicles, A99UnitsAwayHelicopterIsWalkedToA100UnitsAwayOneOnlyReserved) {
  struct Case {
    float distance;
    MovingState state;
  } cases[] = {{99, MovingState::MovingToVehicle}, {100, MovingState::MovingToControlPoint}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    VehicleField f({c.distance, 0, 0});
    ASSERT_NE(f.vehicle, nullptr);
    Bot& bot = f.MakeBot(true, {0, 0, 0});
    EXPECT_EQ(bot.Data.movingState, c.state);
    EXPECT_EQ(bot.chosenVehicle(), f.vehicle) << "kept even when too far";
    EXPECT_EQ(f.vehicle->FreePlacesCount, 1) << "one seat promised either way";
  }
}

TEST(BotVehicles, BoardsByTriggerRidesAndComesOffInactiveForCars) {
  VehicleField f({12, 0, 0});
  Bot& bot = f.MakeBot(true, {0, 0, 0});
  ASSERT_EQ(bot.Data.movingState, MovingState::MovingToVehicle);
  // Gives the bot at most 600 frames, ten seconds, to cover the 12 units, and stops as soon as it
  // is seated.
  for (int i = 0; i < 600 && bot.Data.movingState != MovingState::MovingByVehicle; ++i) {
    f.Frame();
    bot.UpdateLogic();
  }
  ASSERT_EQ(bot.Data.movingState, MovingState::MovingByVehicle);
  EXPECT_TRUE(bot.VehicleData.driver);
  EXPECT_EQ(f.vehicle->driveTarget, bot.Data.targetPoint) << "the driver is told where to go";
  EXPECT_FALSE(bot.navMeshAgent()->enabled());

  f.vehicle->StandUp(bot);
  EXPECT_TRUE(bot.inactiveForCar());
  EXPECT_EQ(bot.chosenVehicle(), nullptr);
  EXPECT_TRUE(bot.navMeshAgent()->enabled());
  EXPECT_EQ(bot.Data.movingState, MovingState::MovingToControlPoint);
  // Standing in the trigger again does not seat it: it has chosen no vehicle since.
  bot.OnTriggerEnter(*f.vehicle->GetComponent<engine::Collider>());
  EXPECT_EQ(f.vehicle->seated, 0);
}

TEST(BotVehicles, GivesTheSeatBackWhenItsWalkingTimeRunsOut) {
  VehicleField f({20, 0, 0});
  f.vehicle->seated = 2;  // somebody took the last seat meanwhile
  Bot& bot = f.MakeBot(true, {0, 0, 0});
  ASSERT_EQ(bot.Data.movingState, MovingState::MovingToVehicle);
  const float allowed = bot.movingToVehicleTime();
  // The allowance is distance over speed plus two seconds: at a speed of 4 it would be 20 / 4 + 2
  // = 7.
  EXPECT_NEAR(allowed, 20.0f / bot.navMeshAgent()->speed() + 2, 0.2f);
  EXPECT_EQ(f.vehicle->FreePlacesCount, 1);
  // Arrives, is refused, and keeps trying until its time is up.
  for (float t = 0; t < allowed - 0.1f; t += 1.0f / 60.0f) {
    f.Frame();
    bot.UpdateLogic();
  }
  EXPECT_EQ(bot.Data.movingState, MovingState::MovingToVehicle);
  // Half a second more carries the bot across the limit, as the loop above stopped about 0.1
  // seconds short of it.
  for (int i = 0; i < 30; ++i) {
    f.Frame();
    bot.UpdateLogic();
  }
  // The seat went back to the offer and the bot asked again: the same helicopter, a new timer.
  EXPECT_EQ(f.vehicle->FreePlacesCount, 1);
  EXPECT_EQ(bot.chosenVehicle(), f.vehicle);
  // The old timer would be spent by now. A fresh one holds the two extra seconds even for a bot
  // already beside the helicopter, so over 1 must remain.
  EXPECT_GT(bot.movingToVehicleTime(), 1) << "was about to run out";
}

}  // namespace
