#pragma once

#include <vector>

#include "engine/scene/Reflect.h"
#include "framework/TouchButtonLayout.h"

namespace Velmor {

// The user's settings.
struct GameSettings {
  FLAGFALL_REFLECT(GameSettings, void, Sensitivity, InversionY, HitsIndication, AutoReload,
                   FieldOfView, Volume, GraphicQuality, RenderDistance, HDR, SmallBuildings,
                   HitEffects, TouchControls, TouchLookHorizontal, TouchLookVertical, GyroAiming,
                   TouchLeftHanded, TouchLayout)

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

  // The on-screen controls: shown with a touch screen (or the mouse standing in for a finger)
  // when automatic, else always or never.
  enum TouchControlsMode { TouchAutomatic = 0, TouchOn = 1, TouchOff = 2 };
  int TouchControls = TouchAutomatic;
  // Multipliers of the finger-drag look speed, across and up and down.
  float TouchLookHorizontal = 1;
  float TouchLookVertical = 1;
  // Turning the phone turns the view: never, while aiming, or always.
  enum GyroAimingMode { GyroOff = 0, GyroWhileAiming = 1, GyroAlways = 2 };
  int GyroAiming = GyroOff;
  // The controls mirrored, the stick on the right.
  bool TouchLeftHanded = false;
  // The controls the player moved or resized; the others stay where the scene puts them.
  std::vector<TouchButtonLayout> TouchLayout;
};

}  // namespace Velmor
