#pragma once

#include <vector>

#include "Source/Scripts/Game/Control Points/Flagstock.h"
#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Transform.h"

class Character;

namespace Velmor {
class MatchData;
}

// A trigger zone around a flagstock. Soldiers of one team alone in the zone lower a flag that
// is not theirs (and raise their own); with both teams, or nobody, the flag freezes. Every
// change of colour moves the point between the match's three lists and is announced.
class ControlPoint : public engine::Behaviour {
  FLAGFALL_REFLECT(ControlPoint, engine::Behaviour, _flagstock, ControlPointId, SpawnPoints)

 public:
  int ControlPointId = 0;
  std::vector<engine::Ref<engine::Transform>> SpawnPoints;
  // After every change of the point's colour.
  engine::Event<> OnChangedFlag;

  Flagstock::FlagstockType FlagColor() const;

  void SetFlagstock(Flagstock& flagstock) { _flagstock = flagstock; }
  std::size_t blueCount() const { return _blueCharacters.size(); }
  std::size_t redCount() const { return _redCharacters.size(); }
  bool hasPlayer() const { return _hasPlayer; }

  void Start() override;
  void OnDestroy() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  Velmor::MatchData* Match() const;
  // Drops soldiers destroyed while inside, who never left through a trigger exit.
  void FixBugWithCharacters();
  void TryToUpTheFlag();
  void TryToDownTheFlag();
  void Halt();
  void RaiseFlagsValueChanged(bool value) const;

  void OnCharacterDied(Character& character);
  void OnFlagColorChanged(Flagstock::FlagstockType previousType);
  void OnFlagReturned();

  engine::Ref<Flagstock> _flagstock;
  std::vector<engine::Ref<Character>> _blueCharacters;
  std::vector<engine::Ref<Character>> _redCharacters;
  bool _hasPlayer = false;
  bool _subscribed = false;
};
