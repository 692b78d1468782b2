/*
 * Checks what the installers hand out and adjust. The injection tests run one frame of a boot root
 * and look at which records and screens arrived in the systems' fields. The camera tests compute
 * the adapted angle directly and then run the camera installer on a world whose screen size was
 * set beforehand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "FrameworkFixture.h"
#include "engine/core/LogCapture.h"
#include "framework/CameraInstaller.h"
#include "framework/GameData.h"
#include "framework/PlayerData.h"

using Velmor::CameraInstaller;
using Velmor::GameStateID;

namespace {

// Prepares one Menu state and its launch, so a test only adds systems. Adding them after Launch is
// fine, since injection happens in the first frame.
class Injection : public ::testing::Test, protected FrameworkFixture {
 protected:
  Injection() {
    menu = &AddState(GameStateID::Menu);
    Launch({GameStateID::Menu});
  }
  Velmor::GameStateComponent* menu;
};

// The pointers are compared, not the contents: systems share the bootstrap's own record, so a
// change made by one is seen by all holders.
TEST_F(Injection, FieldsReceiveTheRecordsByDeclaredType) {
  auto& two = AddSystem<TwoPlayersSystem>(*menu);
  auto& recording = AddSystem<SystemA>(*menu, "a");
  w.Frames(1);
  ASSERT_NE(bootstrap->PlayerData(), nullptr);
  EXPECT_EQ(two.Player(), bootstrap->PlayerData());
  EXPECT_EQ(two.secondPlayer, bootstrap->PlayerData()) << "both fields of one type";
  EXPECT_EQ(recording.Game(), bootstrap->GameData());
  EXPECT_EQ(recording.Config(), nullptr) << "the scene gave no configuration";
}

TEST_F(Injection, TheLastFittingItemWins) {
  auto sceneConfig = std::make_shared<Velmor::GameConfig>();
  auto extraConfig = std::make_shared<Velmor::GameConfig>();
  // Both configurations have the declared type of the field. The one in additionalInjections is
  // offered after the bootstrap's, so it replaces it.
  bootstrap->config = engine::AssetRef<Velmor::GameConfig>("settings/A.json", sceneConfig);
  root->GetComponent<Velmor::InjectionsInstaller>()->additionalInjections = {
      engine::AssetRef<Velmor::GameConfig>("settings/B.json", extraConfig)};
  auto& recording = AddSystem<SystemA>(*menu, "a");
  w.Frames(1);
  EXPECT_EQ(recording.Config(), extraConfig);
}

TEST_F(Injection, ScreensReachTheSystemsOfTheirClassOnly) {
  root->AddComponent<Velmor::UIManager>();
  engine::GameObject& screens = Child(*root, "Screens");
  engine::GameObject& menuObject = Child(screens, "Menu");
  Child(menuObject, "Content");
  auto& menuScreen = menuObject.AddComponent<MenuScreen>();
  auto& withMenu = AddSystem<MenuScreenSystem>(*menu);
  auto& withWin = AddSystem<WinScreenSystem>(*menu);
  w.Frames(1);
  EXPECT_EQ(withMenu.Screen(), &menuScreen);
  EXPECT_EQ(withWin.Screen(), nullptr) << "no Win screen is registered";
}

// The first case by numbers: tan(30) is 0.577, times 1.778 / 2.222 gives 0.462, whose angle is
// 24.8 degrees, doubled 49.6. A wider screen thus gets a smaller vertical angle, and a screen of
// the design's shape keeps 60.
TEST(CameraFormula, KeepsTheDesignHorizontalAngle) {
  struct Case {
    float designW, designH;
    bool clamp;
    float screenW, screenH;
    float base, expected;
  };
  const Case cases[] = {
      {1920, 1080, false, 2400, 1080, 60, 49.6f},
      {1920, 1080, false, 1920, 1080, 60, 60},
      // The default clamp (0, 1) makes a landscape design square: 60 degrees on a square
      // screen stays 60.
      {1920, 1080, true, 1000, 1000, 60, 60},
  };
  for (const Case& c : cases) {
    TestWorld w;
    auto& installer = w->CreateGameObject("Installer").AddComponent<CameraInstaller>();
    installer.targetResolution = {c.designW, c.designH};
    installer.clampAspectRatio = c.clamp;
    const float angle =
        CameraInstaller::ScaledFieldOfView(c.base, installer.DesignAspect(), c.screenW / c.screenH);
    EXPECT_NEAR(angle, c.expected, 0.05f) << c.screenW << "x" << c.screenH;
  }
}

TEST(CameraInstallerRuns, AdaptsTheCamerasAndLogsTheScreen) {
  TestWorld w;
  engine::LogCapture log(w->log());
  auto& perspective = w->CreateGameObject("Main").AddComponent<engine::Camera>();
  auto& flat = w->CreateGameObject("Map").AddComponent<engine::Camera>();
  flat.orthographic = true;
  flat.orthographicSize = 60;
  auto& installer = w->CreateGameObject("Installer").AddComponent<CameraInstaller>();
  w->screen().width = 2400;
  w->screen().height = 1080;
  installer.Process();
  EXPECT_TRUE(log.Contains("Current screen size is 2400x1080. Aspect ratio is 2.2222223"));
  EXPECT_NEAR(perspective.fieldOfView, 49.6f, 0.05f);
  // The orthographic size goes through the same angle formula; plain scaling by the ratio of the
  // aspects would give 60 * 0.8 = 48.
  EXPECT_NEAR(flat.orthographicSize, 49.6f, 0.05f);
  // Process registered both cameras by itself; no AddCamera call came before.
  ASSERT_EQ(installer.FovDictionary().size(), 2u);
  EXPECT_EQ(installer.FovDictionary()[0].second, 60) << "the angle it had when registered";

  installer.AddCamera(perspective, true);
  EXPECT_TRUE(log.Contains("Camera was already added"));

  installer.scaleFOV = false;
  // With scaling off, Resize only logs. The camera stays at the adapted angle and does not return
  // to 60.
  installer.Resize();
  EXPECT_TRUE(log.Contains("Resize is disabled in Installer's settings"));
  EXPECT_NEAR(perspective.fieldOfView, 49.6f, 0.05f) << "no camera changes";
}

}  // namespace
