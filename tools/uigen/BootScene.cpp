/*
 * Assembles the boot scene as one UiNode tree under a single root and turns it into JSON only once
 * the tree is complete. The scene loader is created with the states, before the screens it points
 * to, so a reference to its node is kept and its fields are filled in later. Text and file output
 * both go through the same build.
 */
#include "BootScene.h"

#include <string_view>

#include "BootScreens.h"
#include "UiKit.h"
#include "UiNode.h"
#include "framework/GameStateID.h"

namespace uigen {

namespace {

using Velmor::GameStateID;

void Installers(UiNode& root) {
  root.Add({{"type", "Bootstrap"}, {"config", "settings/GameConfig.json"}});
  root.Add({{"type", "GameStateInstaller"},
            {"useArray", false},
            {"firstGameState", static_cast<int>(GameStateID::Menu)},
            {"gameStatesOrder", Json::array({static_cast<int>(GameStateID::Menu)})}});
  root.Add({{"type", "PlayerDataInstaller"}});
  root.Add({{"type", "InjectionsInstaller"}});
  root.Add({{"type", "CameraInstaller"},
            {"scaleFOV", true},
            {"allCameras", true},
            {"clampAspectRatio", false},
            {"targetResolution", Json::array({1920, 1080})},
            {"screenRatioClamp", Json::array({0, 1})}});
  root.Add({{"type", "GamePause"}});
  root.Add({{"type", "AdsManager"}});
}

// One object per state, in id order, each with its systems as children. Returns the scene
// loader's node, whose references point into the screens.
UiNode& States(UiNode& root) {
  UiNode& states = root.Child("States");
  UiNode* loader = nullptr;
  // A state with an empty list still gets its object and GameStateComponent; each system becomes a
  // child named after its component type.
  const auto state = [&](GameStateID id, std::initializer_list<const char*> systems) {
    UiNode& object = states.Child(std::string(Velmor::ToString(id)));
    object.Add({{"type", "GameStateComponent"}, {"id", static_cast<int>(id)}});
    for (const char* system : systems) {
      UiNode& node = object.Child(system).Add({{"type", system}});
      // Compares the characters; comparing the bare pointers would test addresses instead.
      if (std::string_view(system) == "SceneLoaderSystem") loader = &node;
    }
  };
  state(GameStateID::Loading, {});
  state(GameStateID::Menu, {"SceneLoaderSystem", "SelectWeaponSystem"});
  state(GameStateID::Spawning, {});
  state(GameStateID::Game, {"CursorStateSystem", "MiniMapSystem"});
  state(GameStateID::Win, {});
  state(GameStateID::Lose, {});
  // Some state above must list SceneLoaderSystem, or this dereferences null; if several did, the
  // last would win.
  return *loader;
}

}  // namespace

engine::Json BootScene::Build() {
  UiNode root("Game");
  Installers(root);
  UiNode& loader = States(root);
  UiNode& ui = root.Child("UI");
  ui.Add({{"type", "UIManager"}});
  BuildLoadingScreen(ui);
  BuildMenuScreen(ui);
  BuildSpawningScreen(ui);
  const GameScreenParts game = BuildGameScreen(ui);
  // Has to follow BuildGameScreen, which creates the two nodes referred to here.
  Json& scenes = loader.Component("SceneLoaderSystem");
  scenes["_settingsUIPanel"] = UiKit::Ref(game.settings);
  scenes["_waypointsController"] = UiKit::Ref(game.waypoints);
  BuildResultScreen(ui, true);
  BuildResultScreen(ui, false);
  return {{"name", "Boot"}, {"objects", Json::array({root.ToJson()})}};
}

// The one-space indent and the final newline are part of the committed bytes, so changing either
// changes the file.
std::string BootScene::Text() {
  return Build().dump(1) + "\n";
}

void BootScene::Write(const std::filesystem::path& assets) {
  UiKit::WriteAsset(assets, kAsset, Text());
}

}  // namespace uigen
