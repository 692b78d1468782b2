#pragma once

#include "framework/UIScreen.h"

namespace Velmor {

// The screen of the Menu state. Its own content and behaviour build on this.
class MenuUIScreen : public UIScreen {
  FLAGFALL_REFLECT(MenuUIScreen, Velmor::UIScreen)
};

}  // namespace Velmor
