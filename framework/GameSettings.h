/*
 * A plain record whose member initialisers are the defaults, so a new GameSettings holds usable
 * values before anything is read into it.
 */
#pragma once

#include "engine/scene/Reflect.h"

namespace Velmor {

// The user's settings.
struct GameSettings {
  // A new setting must be added here too, or reflection does not see it.
  FLAGFALL_REFLECT(GameSettings, void, Sensitivity, InversionY, HitsIndication, AutoReload,
                   FieldOfView, Volume, GraphicQuality, RenderDistance, HDR, SmallBuildings,
                   HitEffects)

  float Sensitivity = 2;
  bool InversionY = true;
  bool HitsIndication = true;
  bool AutoReload = true;
  float FieldOfView = 40;
  float Volume = 1;
  float GraphicQuality = 0.6f;  // render scale
  int RenderDistance = 30;
  bool HDR = false;
  bool SmallBuildings = false;
  bool HitEffects = false;
};

}  // namespace Velmor
