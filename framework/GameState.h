#pragma once

#include <memory>
#include <span>
#include <vector>

#include "framework/GameStateID.h"
#include "framework/GameSystemHandle.h"

namespace engine {
class Log;
class TaskQueue;
}  // namespace engine

namespace Velmor {

// One game state: its systems and, per callback, the systems whose class overrides it. The
// one-time and enter/exit lists exist at once; the per-frame lists are filled one main-loop
// turn later, so the frame that starts the game dispatches no per-frame callback.
class GameState {
 public:
  // The callback lists of a state's own systems, in the order of its systems.
  struct Data {
    std::vector<GameSystemHandle> GameStartingSystems;
    std::vector<GameSystemHandle> StateEnteringSystems;
    std::vector<GameSystemHandle> InitingSystems;
    std::vector<GameSystemHandle> UpdatingSystems;
    std::vector<GameSystemHandle> LateUpdatingSystems;
    std::vector<GameSystemHandle> FixedUpdatingSystems;
    std::vector<GameSystemHandle> TickingSystems;
    std::vector<GameSystemHandle> StateExitingSystems;
    std::vector<GameSystemHandle> GameEndingSystems;
  };

  // Posts the per-frame list building to `tasks`; an error there goes to `log`.
  GameState(GameStateID id, std::vector<GameSystemHandle> systems, engine::TaskQueue& tasks,
            engine::Log& log);
  GameState(const GameState&) = delete;
  GameState& operator=(const GameState&) = delete;

  GameStateID ID() const { return _id; }
  // The states whose systems this one runs, in run order; itself among them. Joined states
  // are not followed further: their own joins do not count here.
  std::span<GameState* const> StatesIncludingSubstates() const { return _statesIncludingSubstates; }
  const std::vector<GameSystemHandle>& Systems() const { return _systems; }
  const Data& data() const { return *_data; }

  void JoinStates(std::span<GameState* const> statesInTheBegining,
                  std::span<GameState* const> statesInTheEnd);

  // Each runs a list at most once in the application's lifetime: the pass empties it.
  void GameStart();
  void Init();
  void GameEnd();

  // Every state hears every change; each acts only on its own id.
  void EnterState(GameStateID id);
  void ExitState(GameStateID id);

  void Update();
  void LateUpdate();
  void FixedUpdate();

 private:
  GameStateID _id;
  std::vector<GameSystemHandle> _systems;
  // Shared with the deferred list building, which may outlive the state.
  std::shared_ptr<Data> _data;
  // Non-owning: every state lives in the same state machine as long as the others.
  std::vector<GameState*> _statesIncludingSubstates;
};

}  // namespace Velmor
