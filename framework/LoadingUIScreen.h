#pragma once

#include "framework/UIScreen.h"

namespace Velmor {

// The screen of the Loading state. Its own content and behaviour build on this.
class LoadingUIScreen : public UIScreen {
  FLAGFALL_REFLECT(LoadingUIScreen, Velmor::UIScreen)
};

}  // namespace Velmor
