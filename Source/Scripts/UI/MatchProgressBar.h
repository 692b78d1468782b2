#pragma once

#include "Source/Scripts/UI/Counter.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "toolkit/ProgressBar.h"

// The two teams' kills against the victory score, and how many control points each holds.
class MatchProgressBar : public engine::Behaviour {
  FLAGFALL_REFLECT(MatchProgressBar, engine::Behaviour, _blueProgressBar, _redProgressBar,
                   _blueFlagsCounter, _redFlagsCounter)

 public:
  void UpdateProgressBar();

 private:
  engine::Ref<OrvessaStudio::ProgressBar> _blueProgressBar;
  engine::Ref<OrvessaStudio::ProgressBar> _redProgressBar;
  engine::Ref<Counter> _blueFlagsCounter;
  engine::Ref<Counter> _redFlagsCounter;
};
