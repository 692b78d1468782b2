#pragma once

#include "toolkit/UIElement.h"

// A prompt over the battlefield; nothing in the game shows or hides it yet.
class UseIt : public OrvessaStudio::UIElement {
  FLAGFALL_REFLECT(UseIt, OrvessaStudio::UIElement)

 protected:
  void OnShow() override {}
  void OnHide() override {}
};
