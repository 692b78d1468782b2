#pragma once

#include "framework/UIScreen.h"

namespace Velmor {

// The screen of the Win state. Its own content and behaviour build on this.
class WinUIScreen : public UIScreen {
  FLAGFALL_REFLECT(WinUIScreen, Velmor::UIScreen)
};

}  // namespace Velmor
