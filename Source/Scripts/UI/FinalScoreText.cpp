/*
 * Fills the result labels from the match record each time the object is enabled: kills as bare
 * numbers, control points with their unit. It does not listen for later changes, so the labels
 * keep these values until the next enable.
 */
#include "Source/Scripts/UI/FinalScoreText.h"

#include <string>

#include "engine/scene/World.h"
#include "framework/Bootstrap.h"
#include "framework/GameData.h"
#include "framework/MatchData.h"

namespace {

void Show(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.get()) t->SetText(text);
}

// Just 1 takes the singular: 0 gives "0 points" and 1 gives "1 point".
std::string Points(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " point" : " points");
}

}  // namespace

void FinalScoreText::OnEnable() {
  const Velmor::Bootstrap* bootstrap = Velmor::Bootstrap::Instance(world());
  if (!bootstrap || !bootstrap->GameData()) return;  // the boot scene is still being set up
  const Velmor::MatchData& match = *bootstrap->GameData()->MatchData;
  Show(_blueKills, std::to_string(match.BlueTeamKills()));
  Show(_redKills, std::to_string(match.RedTeamKills()));
  Show(_bluePoints, Points(match.BlueControlPoints.size()));
  Show(_redPoints, Points(match.RedControlPoints.size()));
}
