#pragma once

#include "Source/Scripts/UI/InterstitialRequest.h"
#include "engine/scene/Routine.h"
#include "framework/UIScreen.h"

// What the win and lose screens share: the result stays up for a few seconds of game time,
// then the match ends and the player is back in the menu with a fresh match record. The wait
// stands still while the game is in the background.
class ResultUIScreen : public Velmor::UIScreen {
  FLAGFALL_REFLECT(ResultUIScreen, Velmor::UIScreen)

 public:
  static constexpr float kSecondsShown = 3;

  void Open() override;

 private:
  // Entering the menu closes the content, not this component, so the routine runs to its end.
  engine::Routine ReturnToMenu();

  InterstitialRequest _interstitial{"Result screen"};
  engine::RoutineHandle _returning;
};
