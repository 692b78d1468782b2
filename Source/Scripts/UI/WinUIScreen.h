#pragma once

#include "Source/Scripts/UI/ResultUIScreen.h"

// The screen of the Win state.
class WinUIScreen : public ResultUIScreen {
  FLAGFALL_REFLECT(WinUIScreen, ResultUIScreen)
};
