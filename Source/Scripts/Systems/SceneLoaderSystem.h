#pragma once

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

 private:
  void OnSceneLoaded(engine::Scene& scene);

  // Filled by the screens' issues; the volume is applied here until the panel exists.
  engine::Ref<engine::Behaviour> _settingsUIPanel;
  engine::Ref<engine::Behaviour> _waypointsController;
  engine::EventToken _loadedToken;
};
