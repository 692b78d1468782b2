#include <gtest/gtest.h>

#include "Source/Scripts/BattlefieldTypes.h"
#include "Source/Scripts/GamePause.h"
#include "Source/Scripts/MatchTypes.h"
#include "Source/Scripts/Systems/CursorStateSystem.h"
#include "Source/Scripts/Systems/SceneLoaderSystem.h"
#include "Source/Scripts/UI/MenuUIScreen.h"
#include "Source/Scripts/UI/WinUIScreen.h"
#include "engine/animation/AnimationModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/LogCapture.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/rendering/RenderingModule.h"
#include "engine/scene/World.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/UiModule.h"
#include "framework/Bootstrap.h"
#include "framework/FrameworkTypes.h"
#include "framework/PlayerData.h"
#include "framework/UIManager.h"
#include "support/TempDir.h"

namespace {

// The real boot scene from the source assets, run headless as the game runs it.
TEST(BootScene, BootsThroughTheInstallersIntoTheMenu) {
  TempDir data;
  engine::World::Options options;
  options.assetsDir = FLAGFALL_ASSETS_DIR;
  options.dataDir = data.path();
  options.consoleLog = false;
  engine::World world(options);
  // A profile kept by an earlier run.
  world.prefs().SetString("saveKey", R"({"Weapons":[2,0,1,0],"GameSettings":{"Volume":0.5}})");
  engine::InstallUi(world);
  // The configuration's gun templates are made of meshes, sounds and animators, and throw
  // grenades with bodies of their own.
  engine::InstallRendering(world, {});
  engine::InstallPhysics(world);
  engine::InstallAudio(world, {.silent = true});
  engine::InstallAnimation(world);
  // The boot scene also carries the game's own services.
  Velmor::RegisterFrameworkTypes(world);
  RegisterBattlefieldTypes(world);
  RegisterMatchTypes(world);
  engine::LogCapture log(world.log());

  world.LoadSceneNow(0);
  for (int i = 0; i < 120; ++i)
    world.Frame(1.0f / 60.0f);

  Velmor::Bootstrap& bootstrap = Velmor::Bootstrap::Require(world);
  EXPECT_EQ(bootstrap.GetCurrentGamestateID(), Velmor::GameStateID::Menu);
  EXPECT_TRUE(log.Contains("Current screen size is 1280x720. Aspect ratio is 1.7777778"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
  ASSERT_TRUE(bootstrap.config);
  EXPECT_EQ(bootstrap.config->FirstWeapon.front().Id, 11);
  EXPECT_NO_THROW(bootstrap.GetSystem<SceneLoaderSystem>());
  EXPECT_NO_THROW(bootstrap.GetSystem<CursorStateSystem>());
  EXPECT_NE(bootstrap.gameObject().GetComponent<GamePause>(), nullptr);

  Velmor::UIManager& ui = *Velmor::UIManager::Instance(world);
  EXPECT_EQ(ui.Screens().size(), 6u);
  EXPECT_TRUE(ui.GetUIScreen<MenuUIScreen>().screen->activeSelf());
  EXPECT_FALSE(ui.GetUIScreen<WinUIScreen>().screen->activeSelf());

  Velmor::PlayerData& player = *bootstrap.PlayerData();
  EXPECT_EQ(player.Weapons, (std::vector<int>{2, 0, 1, 0}));
  EXPECT_EQ(player.GameSettings.Volume, 0.5f);
  EXPECT_EQ(player.GameSettings.Sensitivity, 2);
  player.GameSettings.Volume = 0.75f;
  bootstrap.SaveGame();
  const std::string stored = world.prefs().GetString("saveKey").value_or("");
  EXPECT_EQ(stored.rfind(R"({"ResourcesCounts":[],"UnlockableItemsData":[],)", 0), 0u) << stored;
  EXPECT_NE(stored.find(R"("Volume":0.75,)"), std::string::npos) << stored;

  // The menu's empty scene replaces the loaded scenes; the boot root lives on.
  world.LoadScene(1);
  world.Frame(1.0f / 60.0f);
  world.Frame(1.0f / 60.0f);
  EXPECT_EQ(Velmor::Bootstrap::Instance(world), &bootstrap);
  EXPECT_EQ(bootstrap.GetCurrentGamestateID(), Velmor::GameStateID::Menu);
}

}  // namespace
