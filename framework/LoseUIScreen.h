#pragma once

#include "framework/UIScreen.h"

namespace Velmor {

// The screen of the Lose state. Its own content and behaviour build on this.
class LoseUIScreen : public UIScreen {
  FLAGFALL_REFLECT(LoseUIScreen, Velmor::UIScreen)
};

}  // namespace Velmor
