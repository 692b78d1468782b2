// The two map scenes load with every engine module, bots can walk between every pair of
// control points on the navigation mesh they bake, and the ammunition spots hold boxes.
#include <gtest/gtest.h>

#include "Source/Scripts/BattlefieldTypes.h"
#include "Source/Scripts/Game/AmmoBox.h"
#include "Source/Scripts/Game/AmmoBoxesSpawner.h"
#include "Source/Scripts/MatchTypes.h"
#include "engine/animation/AnimationModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/input/InputModule.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationModule.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/Collider.h"
#include "engine/rendering/RenderingModule.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainModule.h"
#include "engine/ui/UiModule.h"
#include "framework/FrameworkTypes.h"
#include "support/TempDir.h"

namespace {

class MapScenes : public ::testing::TestWithParam<int> {};

TEST_P(MapScenes, LoadAndConnectEveryPairOfControlPoints) {
  TempDir data;
  engine::World::Options options;
  options.assetsDir = FLAGFALL_ASSETS_DIR;
  options.dataDir = data.path();
  options.consoleLog = false;
  for (int run = 0; run < 2; ++run) {  // a first start from the shipped mesh, then the cache
    engine::World world(options);
    engine::InstallInput(world, {.devices = false});
    engine::InstallRendering(world, {});
    engine::InstallTerrain(world);
    engine::InstallNavigation(world);
    engine::InstallUi(world);
    engine::InstallAudio(world, {.silent = true});
    engine::InstallAnimation(world);
    // The maps carry the game's components (the match manager).
    Velmor::RegisterFrameworkTypes(world);
    RegisterBattlefieldTypes(world);
    RegisterMatchTypes(world);
    world.LoadSceneNow(GetParam());
    world.Frame(1.0f / 60);

    const auto* surface = world.FindObjectOfType<engine::NavMeshSurface>();
    ASSERT_NE(surface, nullptr);
    ASSERT_TRUE(surface->baked());
    EXPECT_TRUE(surface->loadedFromCache())
        << "the shipped navigation mesh no longer fits the map: run scripts/bake-navmesh and "
           "commit assets/maps";

    const engine::GameObject* points = world.Find("ControlPoints");
    ASSERT_NE(points, nullptr);
    const engine::Transform& t = points->transform();
    ASSERT_EQ(t.childCount(), 5u);
    const auto* navigation = world.GetSubsystem<engine::NavigationWorld>();
    for (std::size_t a = 0; a < 5; ++a)
      for (std::size_t b = a + 1; b < 5; ++b) {
        engine::NavMeshPath path;
        const engine::Vector3 from = t.GetChild(a).position(), to = t.GetChild(b).position();
        EXPECT_TRUE(navigation->CalculatePath(from, to, path));
        EXPECT_EQ(path.status, engine::NavMeshPathStatus::Complete)
            << t.GetChild(a).gameObject().name() << " to " << t.GetChild(b).gameObject().name();
      }
    // Spawn spots stand on the terrain the game samples.
    const auto* terrain = world.FindObjectOfType<engine::Terrain>();
    ASSERT_NE(terrain, nullptr);
    const engine::Transform* spawns = t.GetChild(0).Find("SpawnPoints");
    ASSERT_NE(spawns, nullptr);
    ASSERT_GE(spawns->childCount(), 16u);
    for (std::size_t i = 0; i < spawns->childCount(); ++i) {
      const engine::Vector3 p = spawns->GetChild(i).position();
      EXPECT_NEAR(p.y, terrain->SampleHeight(p), 0.05f);
    }
    // From its first frame every ammunition spot holds a box of the game's template, which the
    // player's touch finds by its trigger.
    const engine::GameObject* ammoSpots = world.Find("AmmoBoxSpots");
    ASSERT_NE(ammoSpots, nullptr);
    ASSERT_NE(world.FindObjectOfType<AmmoBoxesSpawner>(), nullptr);
    const auto boxes = world.FindObjectsOfType<AmmoBox>();
    ASSERT_GT(boxes.size(), 0u);
    ASSERT_EQ(boxes.size(), ammoSpots->transform().childCount());
    for (const AmmoBox* box : boxes) {
      EXPECT_TRUE(box->CompareTag("AmmoBox"));
      const engine::Transform& spot = ammoSpots->transform().GetChild(std::size_t(box->Id));
      EXPECT_LT(engine::Vector3::Distance(box->transform().position(), spot.position()), 1e-3f);
      const auto* trigger = box->GetComponent<engine::Collider>();
      ASSERT_NE(trigger, nullptr);
      EXPECT_TRUE(trigger->isTrigger());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BuildIndex, MapScenes, ::testing::Values(2, 3));

}  // namespace
