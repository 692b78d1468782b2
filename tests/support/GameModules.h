#pragma once

#include "Source/Scripts/AdsSettings.h"
#include "Source/Scripts/BattlefieldTypes.h"
#include "Source/Scripts/MatchTypes.h"
#include "engine/ads/AdsModule.h"
#include "engine/animation/AnimationModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/input/InputModule.h"
#include "engine/navigation/NavigationModule.h"
#include "engine/network/NetworkModule.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/rendering/RenderingModule.h"
#include "engine/scene/World.h"
#include "engine/terrain/TerrainModule.h"
#include "engine/ui/UiModule.h"
#include "framework/FrameworkTypes.h"

// A site for the advertising switch where nothing answers.
inline constexpr const char* kNoAdsSite = "https://127.0.0.1:9/";

// Every engine module the game installs, headless (no input devices unless asked, no sound, no
// drawing), and the game's classes: a world that loads the real boot scene and maps as the game
// does.
inline void InstallGameModules(engine::World& w, engine::InputOptions input = {.devices = false}) {
  engine::InstallInput(w, input);
  engine::InstallPhysics(w);
  engine::InstallRendering(w, {});
  engine::InstallTerrain(w);
  engine::InstallNavigation(w);
  engine::InstallUi(w);
  engine::InstallAudio(w, {.silent = true});
  engine::InstallAnimation(w);
  engine::InstallNetwork(w);
  engine::InstallAds(w, {.seed = 1});
  // Nothing listens there: the advertising switch fails at once and stays on.
  w.assets().OverrideSetting(AdsSettings::kAsset, "GLOBAL_SITE_LINK", kNoAdsSite);
  Velmor::RegisterFrameworkTypes(w);
  RegisterBattlefieldTypes(w);
  RegisterMatchTypes(w);
}
