#pragma once

#include "toolkit/UIElement.h"

// The spawning screen's panel with the four chosen weapons. Showing and hiding it is all it
// does; the cards inside are filled by the spawning screen.
class PreviewWeaponsUIPanel : public OrvessaStudio::UIElement {
  FLAGFALL_REFLECT(PreviewWeaponsUIPanel, OrvessaStudio::UIElement)

 protected:
  void OnShow() override {}
  void OnHide() override {}
};
