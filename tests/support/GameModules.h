#pragma once

#include "Source/Scripts/BattlefieldTypes.h"
#include "Source/Scripts/MatchTypes.h"
#include "engine/animation/AnimationModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/input/InputModule.h"
#include "engine/navigation/NavigationModule.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/rendering/RenderingModule.h"
#include "engine/scene/World.h"
#include "engine/terrain/TerrainModule.h"
#include "engine/ui/UiModule.h"
#include "framework/FrameworkTypes.h"

// Every engine module the game installs, headless (no input devices, no sound, no drawing),
// and the game's classes: a world that loads the real boot scene and maps as the game does.
inline void InstallGameModules(engine::World& w) {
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
}
