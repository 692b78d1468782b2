/*
 * Turns who stands in a zone into flag movement and keeps the match's point lists in step with the
 * flag's colour. Trigger and death events update the blue and red lists and _hasPlayer, then call
 * TryToUpTheFlag and TryToDownTheFlag in that order; these drive the flagstock, whose events come
 * back to OnFlagColorChanged and OnFlagReturned. The player counts as blue. OnFlagsValueChanged
 * tells the match when the player takes part in moving the flag and when that ends.
 */
#include "Source/Scripts/Game/Control Points/ControlPoint.h"

#include <algorithm>

#include "Source/Scripts/Constants.h"
#include "Source/Scripts/Game/Characters/Character.h"
#include "engine/physics/Collider.h"
#include "engine/scene/World.h"
#include "framework/Bootstrap.h"
#include "framework/GameData.h"
#include "framework/MatchData.h"
#include "framework/PlayerData.h"

using FlagstockType = Flagstock::FlagstockType;

namespace {

// Erases one entry at most and does nothing when the item is absent, as for a soldier who died
// inside and then leaves the trigger.
template <typename T>
void RemoveFirst(std::vector<engine::Ref<T>>& list, const T* item) {
  const auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end()) list.erase(it);
}

// From the last entry to the first, so erasing keeps the walk valid.
void RemoveDestroyed(std::vector<engine::Ref<Character>>& list) {
  for (std::size_t i = list.size(); i-- > 0;)
    if (!list[i]) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}

}  // namespace

FlagstockType ControlPoint::FlagColor() const {
  return _flagstock->Type;
}

Velmor::MatchData* ControlPoint::Match() const {
  // Null only while the game is being torn down.
  Velmor::Bootstrap* bootstrap = Velmor::Bootstrap::Instance(world());
  return bootstrap && bootstrap->GameData() ? bootstrap->GameData()->MatchData.get() : nullptr;
}

void ControlPoint::Start() {
  _flagstock->OnFlagColorChanged.Add(this, &ControlPoint::OnFlagColorChanged);
  _flagstock->OnFlagReturned.Add(this, &ControlPoint::OnFlagReturned);
  _subscribed = true;
  // Room for every soldier of the match on either side, so that walking in never grows a list.
  Velmor::Bootstrap* bootstrap = Velmor::Bootstrap::Instance(world());
  if (bootstrap && bootstrap->PlayerData()) {
    // The bots plus the player: 9 bots give 10. A negative count is raised to 0 first, since the
    // cast would make it enormous.
    const auto soldiers = static_cast<std::size_t>(
                              std::max(bootstrap->PlayerData()->LoadLevelSettings.botsCount, 0)) +
                          1;
    _blueCharacters.reserve(soldiers);
    _redCharacters.reserve(soldiers);
    OnChangedFlag.Reserve(soldiers);  // the bots heading here listen
  }
  // A map opened on its own, with no framework root, has no match to report to; the flag
  // still works.
  Velmor::MatchData* found = Match();
  if (!found) return;
  Velmor::MatchData& match = *found;
  switch (_flagstock->Type) {
    case FlagstockType::White:
      match.WhiteControlPoints.emplace_back(this);
      break;
    case FlagstockType::Red:
      match.RedControlPoints.emplace_back(this);
      match.OnValueChanged.Raise();
      break;
    case FlagstockType::Blue:
      match.BlueControlPoints.emplace_back(this);
      match.OnValueChanged.Raise();
      break;
  }
}

void ControlPoint::OnDestroy() {
  // The handlers name this component; nobody may call them once it is gone.
  if (_subscribed && _flagstock) {
    _flagstock->OnFlagColorChanged.Remove(this, &ControlPoint::OnFlagColorChanged);
    _flagstock->OnFlagReturned.Remove(this, &ControlPoint::OnFlagReturned);
  }
  // Soldiers still inside hold a handler to this point; destroyed ones read as null and are
  // skipped.
  for (auto* list : {&_blueCharacters, &_redCharacters})
    for (const auto& character : *list)
      if (character) character->onDied.Remove(this, &ControlPoint::OnCharacterDied);
}

void ControlPoint::FixBugWithCharacters() {
  RemoveDestroyed(_blueCharacters);
  RemoveDestroyed(_redCharacters);
}

void ControlPoint::OnTriggerEnter(engine::Collider& other) {
  // A soldier destroyed inside would otherwise still count and could keep the other team from
  // being alone.
  FixBugWithCharacters();
  const bool player = other.CompareTag(Constants::PLAYER_TAG);
  const bool blue = other.CompareTag(Constants::BLUE_BOT_TAG);
  const bool red = other.CompareTag(Constants::RED_BOT_TAG);
  if (!player && !blue && !red) return;
  Character* character = other.GetComponent<Character>();
  if (!character) return;
  character->onDied.Add(this, &ControlPoint::OnCharacterDied);
  (red ? _redCharacters : _blueCharacters).emplace_back(character);
  if (player) _hasPlayer = true;
  // Order matters, since both calls may act and the last one wins. Blue alone at a white flag
  // frozen halfway: the first starts a raising, the second replaces it with a lowering for blue.
  // At a blue flag the second returns and the raising goes on.
  TryToUpTheFlag();
  TryToDownTheFlag();
}

void ControlPoint::OnTriggerExit(engine::Collider& other) {
  FixBugWithCharacters();
  const bool player = other.CompareTag(Constants::PLAYER_TAG);
  const bool blue = other.CompareTag(Constants::BLUE_BOT_TAG);
  const bool red = other.CompareTag(Constants::RED_BOT_TAG);
  if (!player && !blue && !red) return;
  Character* character = other.GetComponent<Character>();
  if (character) {
    character->onDied.Remove(this, &ControlPoint::OnCharacterDied);
    RemoveFirst(red ? _redCharacters : _blueCharacters, character);
  }
  if (player) {
    // Cleared before the flag calls below, so that they no longer report the player.
    _hasPlayer = false;
    RaiseFlagsValueChanged(false);
  }
  TryToUpTheFlag();
  TryToDownTheFlag();
}

void ControlPoint::OnCharacterDied(Character& character) {
  // The handler stays subscribed: the dead soldier is destroyed anyway.
  if (character.CompareTag(Constants::PLAYER_TAG)) {
    RemoveFirst(_blueCharacters, &character);
    _hasPlayer = false;
    RaiseFlagsValueChanged(false);
  } else if (character.CompareTag(Constants::BLUE_BOT_TAG)) {
    RemoveFirst(_blueCharacters, &character);
  } else if (character.CompareTag(Constants::RED_BOT_TAG)) {
    RemoveFirst(_redCharacters, &character);
  }
  TryToUpTheFlag();
  TryToDownTheFlag();
}

void ControlPoint::TryToUpTheFlag() {
  if (!_flagstock) return;
  Flagstock& flagstock = *_flagstock;
  // A flag at the top needs no raising; the case of both teams inside is then left to
  // TryToDownTheFlag.
  if (flagstock.IsFlagUpped()) return;
  const bool blue = !_blueCharacters.empty();
  const bool red = !_redCharacters.empty();
  if (blue && !red) {
    // Blue does not raise a red flag; it has to be lowered and recoloured first.
    if (flagstock.Type == FlagstockType::Red) return;
    if (_hasPlayer) RaiseFlagsValueChanged(true);
    flagstock.UpTheFlag();
  } else if (!blue && red) {
    if (flagstock.Type == FlagstockType::Blue) return;
    flagstock.UpTheFlag();
  } else {
    // Both teams or nobody. With nobody inside only this call freezes the flag, as
    // TryToDownTheFlag has no case for it.
    Halt();
  }
}

void ControlPoint::TryToDownTheFlag() {
  if (!_flagstock) return;
  Flagstock& flagstock = *_flagstock;
  const bool blue = !_blueCharacters.empty();
  const bool red = !_redCharacters.empty();
  if (!blue && red) {
    if (flagstock.Type != FlagstockType::Red) flagstock.DownTheFlag(false);
  } else if (blue && red) {
    Halt();
  } else if (blue && !red) {
    if (flagstock.Type == FlagstockType::Blue) return;
    if (_hasPlayer) RaiseFlagsValueChanged(true);
    flagstock.DownTheFlag(true);
  }
}

void ControlPoint::Halt() {
  if (_flagstock) _flagstock->StopDowning();
  if (_hasPlayer) RaiseFlagsValueChanged(false);
}

void ControlPoint::RaiseFlagsValueChanged(bool value) const {
  if (Velmor::MatchData* match = Match()) match->OnFlagsValueChanged.Raise(value);
}

void ControlPoint::OnFlagColorChanged(FlagstockType previousType) {
  if (_hasPlayer) RaiseFlagsValueChanged(false);
  Velmor::MatchData* matchData = Match();
  if (!matchData) return;
  Velmor::MatchData& match = *matchData;
  const FlagstockType now = _flagstock->Type;
  if (now == FlagstockType::Red || now == FlagstockType::Blue) {
    // The list the point leaves: white to red gives the white list, blue to red the blue one, red
    // to blue the red one.
    auto& lost = previousType == FlagstockType::White ? match.WhiteControlPoints
                 : now == FlagstockType::Red          ? match.BlueControlPoints
                                                      : match.RedControlPoints;
    // A lowering only starts at a point of another colour, so previousType differs from now.
    if (previousType != now) RemoveFirst(lost, this);
    (now == FlagstockType::Red ? match.RedControlPoints : match.BlueControlPoints)
        .emplace_back(this);
    match.OnValueChanged.Raise();
  }
  // Raised after the lists have changed, so listeners find the point already in its new list.
  OnChangedFlag.Raise();
}

void ControlPoint::OnFlagReturned() {
  if (_hasPlayer) RaiseFlagsValueChanged(false);
}
