/*
 * Each setter stores before it raises, so listeners read the new count; equal values raise too.
 */
#include "framework/MatchData.h"

namespace Velmor {

void MatchData::SetBlueTeamKills(int value) {
  _blueTeamKills = value;
  OnValueChanged.Raise();
}

void MatchData::SetRedTeamKills(int value) {
  _redTeamKills = value;
  OnValueChanged.Raise();
}

}  // namespace Velmor
