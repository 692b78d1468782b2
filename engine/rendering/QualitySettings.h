#pragma once

#include "engine/scene/Reflect.h"

namespace engine {

// What the game's graphics settings change in the renderer.
struct QualitySettings {
  FLAGFALL_REFLECT(QualitySettings, void, renderScale, hdr, vSyncCount, targetFrameRate)

  float renderScale = 1;     // the 3D scene is drawn at this fraction of the window, then scaled
  bool hdr = false;          // float colour target and tone mapping
  int vSyncCount = 1;        // 0: off
  int targetFrameRate = 60;  // frames per second the window loop aims at; -1: as fast as allowed
};

}  // namespace engine
