/*
 * Plays a short particle puff through a pool of effect copies and checks how those copies are lent
 * out, taken back and lent again. Puffs builds the puff prefab and the pool in its world; each
 * test calls Show, then Step to let the particles die, and looks at where the copies went. A copy
 * that is back is inactive, sits under Manager and is counted by FreeCount. A reused copy is told
 * from a new one by its address or by Manager's child count.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Battlefield.h"
#include "Source/Scripts/Game/EffectsPool.h"
#include "Source/Scripts/Game/PooledEffect.h"
#include "engine/rendering/ParticleSystem.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace {

// A puff of six particles that live a tenth of a second, and a pool under "Manager".
struct Puffs : Battlefield {
  std::shared_ptr<const engine::Prefab> puff;
  GameObject* manager = nullptr;
  // Held by pointer so that a test can end the pool while the world still runs. As a member of the
  // derived struct it goes before the base's world.
  std::unique_ptr<EffectsPool> pool = std::make_unique<EffectsPool>();

  Puffs() {
    world.assets.Write("prefabs/puff.json", R"({"name": "Puff", "components": [
      {"type": "ParticleSystem", "duration": 0.05, "looping": false, "startLifetime": 0.1,
       "startSpeed": 4, "emissionRate": 0, "bursts": [{"time": 0, "count": 6}],
       "coneAngle": 40, "seed": 7}]})");
    puff = world->assets().Load<engine::Prefab>("prefabs/puff.json");
    manager = &world->CreateGameObject("Manager");
    pool->SetParent(manager->transform());
  }

  GameObject& Show(const Vector3& at, engine::Transform* parent = nullptr) {
    return pool->Show(*puff, at, Quaternion::LookRotation(Vector3::up()), parent);
  }

  static std::vector<Vector3> Velocities(GameObject& effect) {
    std::vector<Vector3> velocities;
    for (const auto& p : effect.GetComponent<engine::ParticleSystem>()->particles())
      velocities.push_back(p.velocity);
    return velocities;
  }

  static bool Near(const Vector3& a, const Vector3& b) { return (a - b).magnitude() < 1e-4f; }
};

}  // namespace

TEST(EffectsPool, HandsOutOnlyFinishedCopiesAndReplaysThemAsNew) {
  Puffs range;
  GameObject& first = range.Show({1, 0, 0});
  // Taken before any step, so these are the velocities at birth. Six are already there because
  // Show lets the burst at time 0 go at once.
  const std::vector<Vector3> fresh = Puffs::Velocities(first);
  ASSERT_EQ(fresh.size(), 6u);
  GameObject& second = range.Show({2, 0, 0});
  EXPECT_NE(&second, &first) << "the first is still playing";
  range.Step();
  EXPECT_TRUE(first.activeSelf() && second.activeSelf()) << "particles still in the air";
  EXPECT_EQ(range.pool->FreeCount(*range.puff), 0u);

  range.Step(10);
  EXPECT_FALSE(first.activeSelf()) << "back, inactive, once its particles are gone";
  EXPECT_FALSE(second.activeSelf());
  EXPECT_EQ(range.pool->FreeCount(*range.puff), 2u);

  const std::size_t made = range.manager->transform().childCount();
  GameObject& again = range.Show({5, 3, 0});
  EXPECT_TRUE(&again == &first || &again == &second);
  EXPECT_EQ(range.manager->transform().childCount(), made) << "no copy made";
  EXPECT_TRUE(again.activeSelf());
  EXPECT_TRUE(Puffs::Near(again.transform().position(), {5, 3, 0}));
  const auto& particles = again.GetComponent<engine::ParticleSystem>()->particles();
  ASSERT_EQ(particles.size(), 6u) << "the old particles cleared, the burst again";
  EXPECT_TRUE(Puffs::Near(particles[0].position, {5, 3, 0})) << "from where it is shown now";
  // The prefab's fixed seed makes the spray repeatable, so velocity i of the replay can be held
  // against velocity i of the first show.
  const std::vector<Vector3> replayed = Puffs::Velocities(again);
  for (std::size_t i = 0; i < fresh.size(); ++i)
    EXPECT_TRUE(Puffs::Near(replayed[i], fresh[i])) << "the same spray as a fresh copy, " << i;
  range.Step();
  EXPECT_TRUE(again.activeSelf()) << "a reused copy plays its whole length again";
}

TEST(EffectsPool, CopiesOnAMovingParentComeHomeAndLostOnesAreNotHandedOut) {
  Puffs range;
  GameObject& jeep = range.world->CreateGameObject("Jeep");
  GameObject& onJeep = range.Show({0, 1, 0}, &jeep.transform());
  EXPECT_EQ(onJeep.transform().parent(), &jeep.transform());
  range.Step(12);
  EXPECT_EQ(onJeep.transform().parent(), &range.manager->transform()) << "does not ride on";

  // Copies destroyed while out (with their vehicle) or while waiting are not handed out.
  GameObject& riding = range.Show({0, 1, 0}, &jeep.transform());
  // The one free copy is taken again, so destroying the jeep below destroys it along with its
  // parent.
  EXPECT_EQ(&riding, &onJeep);
  range.world->DestroyImmediate(jeep);
  GameObject& waiting = range.Show({0, 3, 0});
  range.Step(12);
  // One, not two: the copy lost with the jeep is not counted.
  ASSERT_EQ(range.pool->FreeCount(*range.puff), 1u);
  range.world->DestroyImmediate(waiting);
  // The pool's last free copy has just been destroyed, so this has to be a new one, complete with
  // its own burst.
  GameObject& next = range.Show({0, 2, 0});
  EXPECT_TRUE(next.activeSelf());
  EXPECT_EQ(next.GetComponent<engine::ParticleSystem>()->particleCount(), 6u);
  EXPECT_EQ(next.transform().parent(), &range.manager->transform());

  // Copies still out when the pool goes simply stay where they are.
  range.pool.reset();
  // Twelve steps brought a copy home earlier; with no pool left to fetch it, this one stays
  // active.
  range.Step(12);
  EXPECT_TRUE(next.activeSelf());
}

TEST(EffectsPool, PrewarmedCopiesWaitInactiveAndServeTheFirstHits) {
  Puffs range;
  range.pool->Prewarm(*range.puff, 2);
  EXPECT_EQ(range.pool->FreeCount(*range.puff), 2u);
  EXPECT_EQ(range.manager->transform().childCount(), 2u);
  EXPECT_FALSE(range.manager->transform().GetChild(0).gameObject().activeSelf());
  GameObject& shown = range.Show({1, 2, 3});
  EXPECT_EQ(range.manager->transform().childCount(), 2u) << "no copy made";
  EXPECT_TRUE(shown.activeSelf());
  EXPECT_EQ(shown.GetComponent<engine::ParticleSystem>()->particleCount(), 6u);
}
