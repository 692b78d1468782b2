/*
 * Sorts a state's systems into one list per callback and runs those lists. Game-wide and per-frame
 * calls walk this state and the states joined to it, in join order, while enter and exit calls
 * reach this state's own systems only. The lists sit in a shared Data block, because a posted task
 * fills the per-frame ones after the constructor has returned.
 */
#include "framework/GameState.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/TaskQueue.h"

namespace Velmor {

namespace {

// Appends in the order of systems, so filling a list twice would call its systems twice.
void Fill(std::vector<GameSystemHandle>& list, const std::vector<GameSystemHandle>& systems,
          SystemCallbackMask bit) {
  for (const GameSystemHandle& s : systems)
    if (s.callbacks & bit) list.push_back(s);
}

// Each handle is tested just before its call, so a system whose component is gone by then is
// skipped.
template <typename Call>
void CallEach(const std::vector<GameSystemHandle>& list, Call call) {
  for (const GameSystemHandle& s : list)
    if (IGameSystem* system = s.get()) call(*system);
}

}  // namespace

GameState::GameState(GameStateID id, std::vector<GameSystemHandle> systems,
                     engine::TaskQueue& tasks, engine::Log& log)
    : _id(id), _systems(std::move(systems)), _data(std::make_shared<Data>()) {
  _statesIncludingSubstates.push_back(this);
  Data& d = *_data;
  Fill(d.GameStartingSystems, _systems, kOnGameStart);
  Fill(d.StateEnteringSystems, _systems, kOnStateEnter);
  Fill(d.InitingSystems, _systems, kOnInit);
  Fill(d.StateExitingSystems, _systems, kOnStateExit);
  Fill(d.GameEndingSystems, _systems, kOnGameEnd);
  // Captures copies and the shared Data, not this, so it can run after the state is gone. Only log
  // is held by reference and must outlive the task.
  tasks.Post([data = _data, systems = _systems, id, &log] {
    try {
      // Checked before any list is filled: one destroyed system leaves this state without
      // per-frame callbacks, while its other lists stay usable.
      for (const GameSystemHandle& s : systems)
        if (!s.component) throw std::runtime_error("a system was destroyed before its state began");
      Fill(data->UpdatingSystems, systems, kOnUpdate);
      Fill(data->LateUpdatingSystems, systems, kOnLateUpdate);
      Fill(data->FixedUpdatingSystems, systems, kOnFixedUpdate);
      Fill(data->TickingSystems, systems, kOnCustomTick);
    } catch (const std::exception& e) {
      data->UpdatingSystems.clear();
      data->LateUpdatingSystems.clear();
      data->FixedUpdatingSystems.clear();
      data->TickingSystems.clear();
      log.Error("Game state {}: per-frame lists not built: {}", ToString(id), e.what());
    }
  });
}

void GameState::JoinStates(std::span<GameState* const> statesInTheBegining,
                           std::span<GameState* const> statesInTheEnd) {
  // Own list {Game} with {Menu} before and {Win} after gives {Menu, Game, Win}. A second call
  // wraps that result, and duplicates are kept. Don't call this during a dispatch, which is
  // walking the list replaced here.
  std::vector<GameState*> joined(statesInTheBegining.begin(), statesInTheBegining.end());
  joined.insert(joined.end(), _statesIncludingSubstates.begin(), _statesIncludingSubstates.end());
  joined.insert(joined.end(), statesInTheEnd.begin(), statesInTheEnd.end());
  _statesIncludingSubstates = std::move(joined);
}

void GameState::GameStart() {
  for (GameState* state : _statesIncludingSubstates) {
    CallEach(state->_data->GameStartingSystems, [](IGameSystem& s) { s.OnGameStart(); });
    // Other states that join this one share the same Data, so emptying the list here keeps them
    // from starting its systems again.
    state->_data->GameStartingSystems.clear();
  }
}

void GameState::Init() {
  for (GameState* state : _statesIncludingSubstates) {
    CallEach(state->_data->InitingSystems, [](IGameSystem& s) { s.OnInit(); });
    state->_data->InitingSystems.clear();
  }
}

void GameState::GameEnd() {
  for (GameState* state : _statesIncludingSubstates) {
    CallEach(state->_data->GameEndingSystems, [](IGameSystem& s) { s.OnGameEnd(); });
    state->_data->GameEndingSystems.clear();
  }
}

void GameState::EnterState(GameStateID id) {
  if (id != _id) return;
  // Also initialises the systems of joined states, even if those states are never entered
  // themselves. On later entries the lists are already empty and this does nothing.
  Init();
  CallEach(_data->StateEnteringSystems, [](IGameSystem& s) { s.OnStateEnter(); });
}

void GameState::ExitState(GameStateID id) {
  if (id != _id) return;
  CallEach(_data->StateExitingSystems, [](IGameSystem& s) { s.OnStateExit(); });
}

void GameState::Update() {
  for (GameState* state : _statesIncludingSubstates)
    CallEach(state->_data->UpdatingSystems, [](IGameSystem& s) { s.OnUpdate(); });
}

void GameState::LateUpdate() {
  for (GameState* state : _statesIncludingSubstates)
    CallEach(state->_data->LateUpdatingSystems, [](IGameSystem& s) { s.OnLateUpdate(); });
}

void GameState::FixedUpdate() {
  for (GameState* state : _statesIncludingSubstates)
    CallEach(state->_data->FixedUpdatingSystems, [](IGameSystem& s) { s.OnFixedUpdate(); });
}

}  // namespace Velmor
