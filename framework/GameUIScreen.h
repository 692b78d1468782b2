#pragma once

#include "framework/UIScreen.h"

namespace Velmor {

// The screen of the Game state. Its own content and behaviour build on this.
class GameUIScreen : public UIScreen {
  FLAGFALL_REFLECT(GameUIScreen, Velmor::UIScreen)
};

}  // namespace Velmor
