/*
 * Builds the state machine in passes: create the states, register and subscribe them, then join
 * them. Joining comes last because a state may name one that appears later in the component list.
 * Bootstrap gets the launch list and the machine at the very end, after the checks on duplicates
 * and joins.
 */
#include "framework/GameStateInstaller.h"

#include <map>
#include <memory>
#include <string>

#include "engine/scene/World.h"
#include "framework/Bootstrap.h"
#include "framework/ConfigurationError.h"
#include "framework/GameStateComponent.h"

namespace Velmor {

void GameStateInstaller::Process() {
  Bootstrap& b = bootstrap();
  std::vector<GameStateID> launch =
      useArray ? gameStatesOrder : std::vector<GameStateID>{firstGameState};

  const std::vector<GameStateComponent*> components =
      world().FindObjectsOfType<GameStateComponent>();
  std::map<GameStateID, std::shared_ptr<GameState>> states;
  for (GameStateComponent* component : components) {
    // Checked here because emplace and AddState would both silently keep the first state.
    if (states.contains(component->ID()))
      throw ConfigurationError("two game states " + std::string(ToString(component->ID())));
    states.emplace(component->ID(), component->CreateState());
  }

  auto machine = std::make_unique<Bootstrap::StateMachine>();
  for (GameStateComponent* component : components) {
    const std::shared_ptr<GameState>& state = states.at(component->ID());
    machine->AddState(component->ID(), state);
    // The events get raw pointers; the machine and the component each share ownership of the
    // state, so it outlives the local map.
    machine->OnStateEnter.Add(state.get(), &GameState::EnterState);
    machine->OnStateExit.Add(state.get(), &GameState::ExitState);
    b.GameStartEvent.Add(state.get(), &GameState::GameStart);
    b.GameEndEvent.Add(state.get(), &GameState::GameEnd);
  }

  auto lookUp = [&](const std::vector<GameStateID>& ids, GameStateID owner) {
    std::vector<GameState*> found;
    for (GameStateID id : ids) {
      // Tested first so that the error names both states; GetState would throw std::out_of_range
      // with the missing one only.
      if (!machine->HasState(id))
        throw ConfigurationError("game state " + std::string(ToString(owner)) + " joins " +
                                 std::string(ToString(id)) + ", which does not exist");
      found.push_back(machine->GetState(id).get());
    }
    return found;
  };
  for (GameStateComponent* component : components) {
    if (!component->UseAdditionalStates()) continue;
    const auto begin = lookUp(component->AdditionalStatesInTheBegining(), component->ID());
    const auto end = lookUp(component->AdditionalStatesInTheEnd(), component->ID());
    states.at(component->ID())->JoinStates(begin, end);
  }

  b.launchStates = std::move(launch);
  b.SetStateMachine(std::move(machine));
}

}  // namespace Velmor
