/*
 * Carries the game from menu to map and back, keeping the game state in step with the loaded
 * scene. LoadScene enters Loading and listens for the map; OnSceneLoaded then enters Spawning and
 * stops listening. LeaveMatch runs the way back.
 */
#include "Source/Scripts/Systems/SceneLoaderSystem.h"

#include "Source/Scripts/Game/MatchManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "framework/Bootstrap.h"
#include "framework/GameData.h"
#include "framework/MatchData.h"
#include "framework/PlayerData.h"

void SceneLoaderSystem::Awake() {
  // The framework root carries the systems and screens through every map change.
  engine::Transform* root = &transform();
  while (root->parent())
    root = root->parent();
  world().DontDestroyOnLoad(root->gameObject());
}

void SceneLoaderSystem::OnDestroy() {
  world().sceneLoaded.Remove(_loadedToken);
}

void SceneLoaderSystem::OnInit() {
  // The settings panel sets the listener's volume from the saved settings; without one, the
  // system does it itself.
  if (SettingsUIPanel* settings = _settingsUIPanel.get())
    settings->Initialize();
  else if (player)
    engine::AudioListener::SetVolume(world(), player->GameSettings.Volume);
  if (game) game->WaypointsController = _waypointsController;
}

void SceneLoaderSystem::LoadScene() {
  engine::World& w = world();
  Velmor::Bootstrap::Require(w).ChangeGameState(Velmor::GameStateID::Loading);
  // A second request before the map arrives reuses the listener, so Spawning is not entered twice
  // for one load.
  if (!_loadedToken)
    _loadedToken = w.sceneLoaded.Add([this](engine::Scene& scene) { OnSceneLoaded(scene); });
  w.LoadScene(game->MapId + 1);
}

void SceneLoaderSystem::LoadMenuScene() {
  world().LoadScene(EMPTY_SCENE);
}

void SceneLoaderSystem::LeaveMatch() {
  engine::World& w = world();
  if (MatchManager* manager = MatchManager::Instance(w)) manager->StopMatch();
  game->MatchData->IsPaused = false;
  Velmor::Bootstrap::Require(w).ChangeGameState(Velmor::GameStateID::Menu);
  LoadMenuScene();
  // Replaced last, so the steps above still work on the record of the match being left.
  game->MatchData = std::make_shared<Velmor::MatchData>();
}

void SceneLoaderSystem::OnSceneLoaded(engine::Scene& scene) {
  // With MapId 2 only build index 3 passes; another scene leaves the listener waiting.
  if (scene.buildIndex() != game->MapId + 1) return;
  engine::World& w = world();
  w.sceneLoaded.Remove(_loadedToken);
  // Without this reset the next LoadScene would add no listener and stay in Loading.
  _loadedToken = {};
  Velmor::Bootstrap::Require(w).ChangeGameState(Velmor::GameStateID::Spawning);
}
