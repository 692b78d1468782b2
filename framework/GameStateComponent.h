#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "framework/GameState.h"
#include "framework/GameStateID.h"

namespace Velmor {

// Builds one game state from the systems on its object and below it.
class GameStateComponent : public engine::Behaviour {
  FLAGFALL_REFLECT(GameStateComponent, engine::Behaviour, id, useAdditionalStates,
                   additionalStatesInTheBegining, additionalStatesInTheEnd, systemNames)

 public:
  GameStateID ID() const { return id; }
  bool UseAdditionalStates() const { return useAdditionalStates; }
  const std::vector<GameStateID>& AdditionalStatesInTheBegining() const {
    return additionalStatesInTheBegining;
  }
  const std::vector<GameStateID>& AdditionalStatesInTheEnd() const {
    return additionalStatesInTheEnd;
  }
  const std::vector<std::string>& SystemNames() const { return systemNames; }

  // Collects the systems (this object, then its active children depth first, at most one
  // system per object) and builds a new state from them.
  std::shared_ptr<GameState> CreateState();
  // The built state, building it first if there is none.
  std::shared_ptr<GameState> GetState();

  GameStateID id = GameStateID::Loading;
  bool useAdditionalStates = false;
  std::vector<GameStateID> additionalStatesInTheBegining;
  std::vector<GameStateID> additionalStatesInTheEnd;

 private:
  void Collect(engine::GameObject& object, std::vector<GameSystemHandle>& systems);

  std::vector<std::string> systemNames;  // shown by tools only
  std::shared_ptr<GameState> state;
};

}  // namespace Velmor
