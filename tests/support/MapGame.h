#pragma once

#include <cstdint>

#include "Source/Scripts/Systems/SceneLoaderSystem.h"
#include "engine/scene/World.h"
#include "framework/Bootstrap.h"
#include "framework/GameData.h"
#include "framework/PlayerData.h"
#include "support/GameAssetsWorld.h"
#include "support/GameModules.h"

// The real boot scene and maps, headless, with every module the game installs.
struct MapGame : GameAssetsWorld {
  // With input devices the world's input system owns SDL's event queue, and a test can push
  // the events a window or the phone's system would deliver.
  explicit MapGame(std::uint64_t seed = 3, engine::InputOptions input = {.devices = false})
      : GameAssetsWorld(seed) {
    engine::World& w = *world;
    InstallGameModules(w, input);
    w.LoadSceneNow(0);
    Frames(3);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      world->Frame(1.0f / 60.0f);
  }
  void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
  Velmor::Bootstrap& bootstrap() { return Velmor::Bootstrap::Require(*world); }
  Velmor::GameStateID state() { return bootstrap().GetCurrentGamestateID(); }
  Velmor::MatchData& match() { return *bootstrap().GameData()->MatchData; }
  Velmor::PlayerData& player() { return *bootstrap().PlayerData(); }

  // Loads a map through the menu's path and waits for the spawning screen.
  void LoadMap(int mapId) {
    bootstrap().GameData()->MapId = mapId;
    bootstrap().GetSystem<SceneLoaderSystem>().LoadScene();
    for (int i = 0; i < 600 && state() != Velmor::GameStateID::Spawning; ++i)
      Frames(1);
  }
};
