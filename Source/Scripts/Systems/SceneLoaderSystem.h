#pragma once

#include "Source/Scripts/UI/SettingsUIPanel.h"
#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "framework/GameSystem.h"

namespace engine {
class Scene;
}

// Moves between the menu scene and the maps and drives Loading -> Spawning: the map is ready
// when the scene of its build index reports loaded.
class SceneLoaderSystem : public Velmor::GameSystem {
  FLAGFALL_REFLECT(SceneLoaderSystem, Velmor::GameSystem, _settingsUIPanel, _waypointsController)

 public:
  static constexpr int EMPTY_SCENE = 1;

  void Awake() override;
  void OnDestroy() override;
  void OnInit() override;

  // Loads map GameData.MapId (build index MapId + 1) in place of the loaded scenes.
  void LoadScene();
  void LoadMenuScene();
  // Ends the current match for the menu: the map's settings hook is let go, the pause lifted,
  // the Menu state entered, the menu scene loaded in place of the map and the match record
  // replaced by a fresh one. Used by the result screens and the leave-match confirmation.
  void LeaveMatch();

 private:
  void OnSceneLoaded(engine::Scene& scene);

  engine::Ref<SettingsUIPanel> _settingsUIPanel;
  engine::Ref<engine::Behaviour> _waypointsController;
  engine::EventToken _loadedToken;
};
