#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "Battlefield.h"
#include "Source/Scripts/Game/AmmoBox.h"
#include "Source/Scripts/Game/AmmoBoxesSpawner.h"
#include "engine/core/LogCapture.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace {

// A spawner over `count` spots in a row, each turned its own way, with a plain box template.
// Its Start, and so the first boxes, come with the first step.
struct Depot : Battlefield {
  std::vector<engine::Transform*> spots;
  AmmoBoxesSpawner* spawner = nullptr;

  explicit Depot(int count = 3, bool withPrefab = true) {
    world.assets.Write("prefabs/box.json", R"({"name": "Box", "tag": "AmmoBox", "components": [
      {"type": "BoxCollider", "_isTrigger": true}, {"type": "AmmoBox"}]})");
    GameObject& group = world->CreateGameObject("Spots");
    std::vector<engine::Ref<engine::Transform>> refs;
    for (int i = 0; i < count; ++i) {
      GameObject& spot = world->CreateGameObject("Spot" + std::to_string(i), &group.transform());
      spot.transform().SetPosition({float(i) * 4, 1, 10});
      spot.transform().SetRotation(Quaternion::Euler(0, float(i) * 30, 0));
      spots.push_back(&spot.transform());
      refs.emplace_back(&spot.transform());
    }
    spawner = &world->CreateGameObject("Depot").AddComponent<AmmoBoxesSpawner>();
    spawner->SetSpawnPoints(std::move(refs));
    if (withPrefab)
      spawner->SetPrefab(
          {"prefabs/box.json", world->assets().Load<engine::Prefab>("prefabs/box.json")});
  }

  // Every box in the world that stands for spot `id`.
  std::vector<AmmoBox*> BoxesAt(int id) {
    std::vector<AmmoBox*> found;
    for (AmmoBox* box : world->FindObjectsOfType<AmmoBox>())
      if (box->Id == id) found.push_back(box);
    return found;
  }
  std::size_t BoxCount() { return world->FindObjectsOfType<AmmoBox>().size(); }
  double now() { return world->time().time; }
};

TEST(AmmoBoxesSpawner, PutsABoxOnEverySpotAtItsFirstFrame) {
  Depot depot;
  EXPECT_EQ(depot.BoxCount(), 0u);
  depot.Step();
  ASSERT_EQ(depot.BoxCount(), 3u);
  for (int id = 0; id < 3; ++id) {
    const std::vector<AmmoBox*> boxes = depot.BoxesAt(id);
    ASSERT_EQ(boxes.size(), 1u) << "spot " << id;
    const AmmoBox& box = *boxes[0];
    EXPECT_EQ(depot.spawner->boxAt(id), &box);
    EXPECT_TRUE(box.CompareTag("AmmoBox"));
    const engine::Transform& spot = *depot.spots[std::size_t(id)];
    EXPECT_LT(Vector3::Distance(box.transform().position(), spot.position()), 1e-4f);
    EXPECT_LT(Quaternion::Angle(box.transform().rotation(), spot.rotation()), 0.01f);
  }
}

// A used box goes at the end of its frame; its spot stays empty for a whole number of seconds
// and then holds exactly one new box, which stays. The other spots keep their boxes.
TEST(AmmoBoxesSpawner, AUsedSpotGetsOneNewBoxAfterAWholeNumberOfSeconds) {
  Depot depot;
  depot.Step();
  AmmoBox* used = depot.BoxesAt(1)[0];
  AmmoBox* other = depot.BoxesAt(2)[0];
  std::vector<int> heard;
  used->Used.Add([&](int id) { heard.push_back(id); });
  const engine::Ref<AmmoBox> usedRef = used;

  const double usedAt = depot.now();
  used->DestroyId();
  used->DestroyId();  // a second touch in the same frame
  EXPECT_EQ(heard, std::vector<int>{1});
  depot.Step();
  EXPECT_FALSE(usedRef);
  EXPECT_TRUE(depot.BoxesAt(1).empty());
  EXPECT_EQ(depot.spawner->boxAt(1), nullptr);

  double appearedAt = -1;
  for (int frame = 0; frame < 50 * 60; ++frame) {
    depot.Step();
    const std::size_t here = depot.BoxesAt(1).size();
    ASSERT_LE(here, 1u) << "two boxes at one spot after " << depot.now() - usedAt << " s";
    if (here == 1 && appearedAt < 0) appearedAt = depot.now();
    if (appearedAt >= 0) {
      EXPECT_EQ(here, 1u) << "the new box went away";
    }
    ASSERT_EQ(depot.BoxesAt(2).size(), 1u);
  }
  ASSERT_GE(appearedAt, 0) << "no new box within 60 s";
  const double wait = appearedAt - usedAt;
  EXPECT_NEAR(wait, std::round(wait), 0.025);
  EXPECT_GE(std::lround(wait), 8);
  EXPECT_LE(std::lround(wait), 24);
  EXPECT_EQ(depot.BoxesAt(2)[0], other);
  EXPECT_EQ(depot.spawner->boxAt(1), depot.BoxesAt(1)[0]);
  EXPECT_EQ(depot.BoxCount(), 3u);

  // The new box brings the next one in turn.
  depot.BoxesAt(1)[0]->DestroyId();
  for (int frame = 0; frame < 25 * 50; ++frame)
    depot.Step();
  EXPECT_EQ(depot.BoxesAt(1).size(), 1u);
}

// Many boxes used at once, each wait timed through the real routine: every wait is a whole
// number of seconds, every value from 8 to 24 comes up, and 25 never does.
TEST(AmmoBoxesSpawner, RespawnWaitsAreWholeSecondsFromEightToTwentyFour) {
  constexpr int kSpots = 200;
  Depot depot(kSpots);
  depot.Step();
  const double usedAt = depot.now();
  for (int id = 0; id < kSpots; ++id)
    depot.BoxesAt(id)[0]->DestroyId();

  std::vector<double> waits(kSpots, -1);
  for (int frame = 0; frame < 26 * 50; ++frame) {
    depot.Step();
    for (int id = 0; id < kSpots; ++id)
      if (waits[std::size_t(id)] < 0 && depot.spawner->boxAt(id))
        waits[std::size_t(id)] = depot.now() - usedAt;
  }
  std::set<long> seen;
  for (int id = 0; id < kSpots; ++id) {
    const double wait = waits[std::size_t(id)];
    ASSERT_GE(wait, 0) << "spot " << id << " got no box within 26 s";
    EXPECT_NEAR(wait, std::round(wait), 0.025) << "spot " << id;
    seen.insert(std::lround(wait));
  }
  std::set<long> all;
  for (long s = 8; s <= 24; ++s)
    all.insert(s);
  EXPECT_EQ(seen, all);
  EXPECT_EQ(depot.BoxCount(), std::size_t(kSpots));
}

// The wait runs in scaled game time: with time stopped no box comes back.
TEST(AmmoBoxesSpawner, TheWaitStandsStillWhileTimeIsStopped) {
  Depot depot(1);
  depot.Step();
  depot.BoxesAt(0)[0]->DestroyId();
  depot.world->SetTimeScale(0);
  depot.Step(30 * 50);
  EXPECT_TRUE(depot.BoxesAt(0).empty());
  depot.world->SetTimeScale(1);
  depot.Step(25 * 50);
  EXPECT_EQ(depot.BoxesAt(0).size(), 1u);
}

// Boxes outlive a destroyed spawner: using one afterwards must not call into it, and a wait
// it had started ends with it.
TEST(AmmoBoxesSpawner, BoxesOutliveTheirSpawner) {
  Depot depot;
  depot.Step();
  depot.BoxesAt(0)[0]->DestroyId();
  depot.Step();
  depot.world->Destroy(depot.spawner->gameObject());
  depot.Step();
  ASSERT_EQ(depot.BoxCount(), 2u);

  std::vector<int> heard;
  AmmoBox& left = *depot.BoxesAt(1)[0];
  left.Used.Add([&](int id) { heard.push_back(id); });
  left.DestroyId();
  EXPECT_EQ(heard, std::vector<int>{1});
  depot.Step(30 * 50);
  EXPECT_EQ(depot.BoxCount(), 1u);
  EXPECT_TRUE(depot.BoxesAt(0).empty());
}

// A spawner without a usable template or spot says so, naming itself, and goes on.
TEST(AmmoBoxesSpawner, ABadTemplateIsAnErrorNamingTheSpawner) {
  {
    Depot depot(3, false);
    engine::LogCapture log(depot.world->log());
    depot.Step(3);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("AmmoBoxesSpawner 'Depot'"));
    EXPECT_TRUE(log.Contains("_prefab"));
    EXPECT_EQ(depot.BoxCount(), 0u);
  }
  {
    Depot depot(3, false);
    depot.world.assets.Write("prefabs/crate.json", R"({"name": "Crate"})");
    depot.spawner->SetPrefab(
        {"prefabs/crate.json", depot.world->assets().Load<engine::Prefab>("prefabs/crate.json")});
    engine::LogCapture log(depot.world->log());
    depot.Step(3);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("AmmoBoxesSpawner 'Depot'"));
    EXPECT_TRUE(log.Contains("prefabs/crate.json"));
    EXPECT_EQ(depot.world->Find("Crate"), nullptr);
  }
  {
    // A spot gone before the first frame is named; the others still get their boxes.
    Depot depot;
    depot.world->DestroyImmediate(depot.spots[1]->gameObject());
    engine::LogCapture log(depot.world->log());
    depot.Step();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("AmmoBoxesSpawner 'Depot': spawn point 1"));
    EXPECT_EQ(depot.BoxesAt(0).size(), 1u);
    EXPECT_TRUE(depot.BoxesAt(1).empty());
    EXPECT_EQ(depot.BoxesAt(2).size(), 1u);
  }
}

}  // namespace
