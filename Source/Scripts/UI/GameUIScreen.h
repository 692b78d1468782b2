#pragma once

#include "framework/UIScreen.h"

// The screen of the Game state: the crosshair and the pause, settings and leave-match panels
// over the battlefield.
class GameUIScreen : public Velmor::UIScreen {
  FLAGFALL_REFLECT(GameUIScreen, Velmor::UIScreen)
};
