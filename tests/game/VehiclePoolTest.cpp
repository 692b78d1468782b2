/*
 * Checks how the tank, jeep and helicopter pools place vehicles on spots, hand them out, take them
 * back and replace wrecks. Depot provides the template and the spots; Prepare passes them to a
 * pool with a count, and the pool's Initialize then makes the vehicles. After that the tests raise
 * a vehicle's onFree or onDestroy by hand and watch the pool's two counts, free vehicles and free
 * spots. Tanks go out whole and only once, while jeeps and helicopters go out seat by seat and can
 * return.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "Battlefield.h"
#include "Source/Scripts/Game/HelicopterSpawner.h"
#include "Source/Scripts/Game/JeepSpawner.h"
#include "Source/Scripts/Game/TanksSpawner.h"
#include "engine/scene/Prefab.h"
#include "support/TestVehicle.h"

using engine::Vector3;

namespace {

// A battlefield with a vehicle template and `spotCount` spots 10 m apart along x, and pools
// made to order over them.
struct Depot : Battlefield {
  engine::AssetRef<engine::Prefab> prefab;
  std::vector<engine::Transform*> spots;

  explicit Depot(int spotCount) {
    // The template names TestVehicle only as text, so the world has to know the type before it can
    // make a vehicle from it.
    world->types().Register<TestVehicle>();
    world.assets.Write("prefabs/vehicle.json", R"({"name": "Vehicle", "tag": "Vehicle",
      "components": [{"type": "TestVehicle"}]})");
    prefab = {"prefabs/vehicle.json", world->assets().Load<engine::Prefab>("prefabs/vehicle.json")};
    for (int i = 0; i < spotCount; ++i) {
      engine::GameObject& spot = world->CreateGameObject("Spot" + std::to_string(i));
      // Spots lie at x = 0, 10, 20 and so on, so a vehicle's position shows which spot it stands
      // on.
      spot.transform().SetPosition({10.0f * static_cast<float>(i), 0, 0});
      spots.push_back(&spot.transform());
    }
  }

  // Pools are filled where they stand: their vehicles call back into them.
  template <typename Pool>
  void Prepare(Pool& pool, int count) {
    // Only sets the pool up. No vehicle exists until the test calls Initialize, which lets a test
    // check the failure of that call by itself.
    pool.SetPrefab(prefab);
    for (engine::Transform* spot : spots)
      pool.spawnPoints().emplace_back(*spot);
    pool.SetCount(count);
  }

  std::vector<TestVehicle*> Vehicles() { return world->FindObjectsOfType<TestVehicle>(); }
};

TEST(VehiclePool, MakesItsVehiclesOnDistinctSpotsAndNoMoreThanItHasSpots) {
  struct Case {
    int spots, count;
    const char* error;  // null: it fits
  };
  // A spare spot, an exact fit, no vehicles at all, and one vehicle too many. The cases that fit
  // leave 1, 0 and 1 spots free.
  const Case cases[] = {
      {3, 2, nullptr}, {2, 2, nullptr}, {1, 0, nullptr}, {2, 3, "2 spots for 3 vehicles"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " vehicles on " << c.spots << " spots");
    Depot depot(c.spots);
    TanksSpawner pool;
    depot.Prepare(pool, c.count);
    if (c.error) {
      EXPECT_THAT([&] { pool.Initialize(*depot.world); },
                  testing::ThrowsMessage<std::logic_error>(testing::HasSubstr(c.error)));
      // The count is checked before anything is made, so a refused setup leaves no vehicles
      // behind.
      EXPECT_TRUE(depot.Vehicles().empty());
      continue;
    }
    pool.Initialize(*depot.world);
    const auto vehicles = depot.Vehicles();
    ASSERT_EQ(vehicles.size(), static_cast<std::size_t>(c.count));
    // A set keeps a repeated spot once, so two vehicles on one spot would make it smaller than the
    // vehicle list.
    std::set<const engine::Transform*> taken;
    for (const TestVehicle* vehicle : vehicles) {
      ASSERT_NE(vehicle->SpawnPoint.get(), nullptr);
      taken.insert(vehicle->SpawnPoint.get());
      EXPECT_EQ(vehicle->transform().position(), vehicle->SpawnPoint->position());
      EXPECT_EQ(vehicle->initialized, 1);
    }
    EXPECT_EQ(taken.size(), vehicles.size()) << "one vehicle per spot";
    EXPECT_EQ(pool.freeCount(), vehicles.size());
    EXPECT_EQ(pool.freeSpotCount(), static_cast<std::size_t>(c.spots - c.count));
  }
}

TEST(VehiclePool, ATankIsHandedOutWholeAndNeverComesBack) {
  Depot depot(2);
  TanksSpawner pool;
  depot.Prepare(pool, 2);
  pool.Initialize(*depot.world);
  Vehicle* first = pool.GetFreeTank();
  Vehicle* second = pool.GetFreeTank();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second) << "a tank leaves the offer at its first hand-out";
  EXPECT_EQ(first->FreePlacesCount, TestVehicle::kSeats) << "no seat is counted off a tank";
  EXPECT_EQ(pool.GetFreeTank(), nullptr);
  // Raised as if the crew had left. For a tank this must bring back neither the vehicle nor its
  // spot, so both spots still count as taken.
  first->onFree.Raise(*first);
  EXPECT_EQ(pool.GetFreeTank(), nullptr) << "a freed tank is not offered again";
  EXPECT_EQ(pool.freeSpotCount(), 0u);
}

// Jeeps and helicopters are handed out a seat at a time, leave the offer with the last seat
// and come back to it, with their spot, when freed.
template <typename Pool>
void HandsOutSeatsAndTakesBackTheFreed(Vehicle* (Pool::*handOut)()) {
  // Two spots for one vehicle: one spot is free at the start, and the count rises to two when the
  // vehicle is freed.
  Depot depot(2);
  Pool pool;
  depot.Prepare(pool, 1);
  pool.Initialize(*depot.world);
  ASSERT_EQ(pool.freeSpotCount(), 1u);
  Vehicle* vehicle = (pool.*handOut)();
  ASSERT_NE(vehicle, nullptr);
  // The test vehicle has two seats, so the count goes from 2 to 1 here and to 0 with the next
  // hand-out, which gives the same vehicle.
  EXPECT_EQ(vehicle->FreePlacesCount, 1);
  EXPECT_EQ(pool.freeCount(), 1u) << "a seat is left";
  EXPECT_EQ((pool.*handOut)(), vehicle);
  EXPECT_EQ(vehicle->FreePlacesCount, 0);
  EXPECT_EQ(pool.freeCount(), 0u);
  EXPECT_EQ((pool.*handOut)(), nullptr);

  // The seat is given back before the event, so the vehicle has a place to offer when the pool
  // lists it again.
  vehicle->FreePlacesCount = 1;  // as a rider leaving gives a seat back
  vehicle->onFree.Raise(*vehicle);
  EXPECT_EQ(pool.freeCount(), 1u);
  EXPECT_EQ(pool.freeSpotCount(), 2u) << "its spot is listed free again";
  EXPECT_EQ((pool.*handOut)(), vehicle);
}

TEST(VehiclePool, JeepsAndHelicoptersGiveOutSeatsAndTakeBackTheFreed) {
  {
    SCOPED_TRACE("jeeps");
    // The hand-out method has a different name in each pool, so it is passed as a member pointer
    // and one body serves both.
    HandsOutSeatsAndTakesBackTheFreed<JeepSpawner>(&JeepSpawner::GetFreeJeep);
  }
  {
    SCOPED_TRACE("helicopters");
    HandsOutSeatsAndTakesBackTheFreed<HelicopterSpawner>(&HelicopterSpawner::GetFreeHelicopter);
  }
}

// The wreck goes and a new vehicle takes a free spot, whether the wreck was handed out or
// still on offer.
TEST(VehiclePool, ARemovedWreckIsReplacedOnAFreeSpot) {
  for (const bool handedOut : {true, false}) {
    SCOPED_TRACE(handedOut ? "handed out" : "still on offer");
    Depot depot(2);
    JeepSpawner pool;
    depot.Prepare(pool, 1);
    pool.Initialize(*depot.world);
    ASSERT_EQ(depot.Vehicles().size(), 1u);
    TestVehicle& wreck = *depot.Vehicles().front();
    // The plain reference to the wreck must not be used once it is removed; this Ref turns false
    // then and can still be asked.
    const engine::Ref<Vehicle> wreckAlive(wreck);
    if (handedOut) {
      // Two calls use up both seats, which takes the jeep off the offer before it is wrecked.
      ASSERT_EQ(pool.GetFreeJeep(), &wreck);
      ASSERT_EQ(pool.GetFreeJeep(), &wreck);
    }
    wreck.onDestroy.Raise(wreck);
    // The removal shows only after a frame has run.
    depot.Step();
    EXPECT_FALSE(wreckAlive) << "the wreck is removed";
    const auto vehicles = depot.Vehicles();
    ASSERT_EQ(vehicles.size(), 1u) << "and replaced";
    EXPECT_EQ(vehicles.front()->initialized, 1);
    // If a wreck that was still on offer stayed listed, this would be 2.
    EXPECT_EQ(pool.freeCount(), 1u) << "the new one alone is on offer";
    // Of the two spots the new jeep holds one, so one is left, whichever spot it took.
    EXPECT_EQ(pool.freeSpotCount(), 1u);
    EXPECT_EQ(pool.GetFreeJeep(), vehicles.front());
  }
}

}  // namespace
