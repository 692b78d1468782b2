#pragma once

#include "engine/scene/Behaviour.h"

// Freezes the game while the application is in the background: no time passes, so every
// routine and delay stands still, and the sound is muted.
class GamePause : public engine::Behaviour {
  FLAGFALL_REFLECT(GamePause, engine::Behaviour)

 public:
  void OnApplicationFocus(bool hasFocus) override;
};
