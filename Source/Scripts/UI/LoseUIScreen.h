#pragma once

#include "Source/Scripts/UI/ResultUIScreen.h"

// The screen of the Lose state.
class LoseUIScreen : public ResultUIScreen {
  FLAGFALL_REFLECT(LoseUIScreen, ResultUIScreen)
};
