#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

// The score a match ended with, on the result screens: each side's kills and the control
// points it holds, read from the match record when the screen opens.
class FinalScoreText : public engine::Behaviour {
  FLAGFALL_REFLECT(FinalScoreText, engine::Behaviour, _blueKills, _redKills, _bluePoints,
                   _redPoints)

 public:
  void OnEnable() override;

 private:
  engine::Ref<engine::Text> _blueKills;
  engine::Ref<engine::Text> _redKills;
  engine::Ref<engine::Text> _bluePoints;
  engine::Ref<engine::Text> _redPoints;
};
