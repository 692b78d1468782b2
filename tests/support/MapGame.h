#pragma once

#include <cstdint>

#include "Source/Scripts/BattlefieldTypes.h"
#include "Source/Scripts/MatchTypes.h"
#include "Source/Scripts/Systems/SceneLoaderSystem.h"
#include "engine/animation/AnimationModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/input/InputModule.h"
#include "engine/navigation/NavigationModule.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/rendering/RenderingModule.h"
#include "engine/scene/World.h"
#include "engine/terrain/TerrainModule.h"
#include "engine/ui/UiModule.h"
#include "framework/Bootstrap.h"
#include "framework/FrameworkTypes.h"
#include "framework/GameData.h"
#include "framework/PlayerData.h"
#include "support/GameAssetsWorld.h"

// The real boot scene and maps, headless, with every module the game installs.
struct MapGame : GameAssetsWorld {
  explicit MapGame(std::uint64_t seed = 3) : GameAssetsWorld(seed) {
    engine::World& w = *world;
    engine::InstallInput(w, {.devices = false});
    engine::InstallPhysics(w);
    engine::InstallRendering(w, {});
    engine::InstallTerrain(w);
    engine::InstallNavigation(w);
    engine::InstallUi(w);
    engine::InstallAudio(w, {.silent = true});
    engine::InstallAnimation(w);
    Velmor::RegisterFrameworkTypes(w);
    RegisterBattlefieldTypes(w);
    RegisterMatchTypes(w);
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
