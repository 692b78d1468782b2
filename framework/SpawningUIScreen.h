#pragma once

#include "framework/UIScreen.h"

namespace Velmor {

// The screen of the Spawning state. Its own content and behaviour build on this.
class SpawningUIScreen : public UIScreen {
  FLAGFALL_REFLECT(SpawningUIScreen, Velmor::UIScreen)
};

}  // namespace Velmor
