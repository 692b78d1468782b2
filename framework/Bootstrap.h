#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/AssetRef.h"
#include "framework/FSMProcessor.h"
#include "framework/GameConfig.h"
#include "framework/GameState.h"
#include "framework/GameStateID.h"
#include "framework/GameSystem.h"
#include "framework/InjectionItem.h"
#include "framework/Singleton.h"

namespace Velmor {

class GameData;
class PlayerData;

// The framework root: starts the game at its first frame (after every other component of the
// boot scene), owns the records, the systems by class and the state machine, and forwards the
// engine's per-frame callbacks to the systems of the current state.
class Bootstrap : public Singleton<Bootstrap> {
  FLAGFALL_REFLECT(Bootstrap, Velmor::Singleton<Bootstrap>, config)

 public:
  static constexpr int kExecutionOrder = 500;

  using StateMachine = FSMProcessor<GameStateID, GameState>;

  Bootstrap();
  ~Bootstrap() override;

  // The live instance; throws std::logic_error when there is none.
  static Bootstrap& Require(engine::World& world);

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;

  const std::shared_ptr<Velmor::PlayerData>& PlayerData() const { return _playerData; }
  const std::shared_ptr<Velmor::GameData>& GameData() const { return _gameData; }

  // Leaves the current state (if any) and enters `id`, also when `id` is current. Throws
  // std::invalid_argument for a state that does not exist, before anything changes.
  void ChangeGameState(GameStateID id);
  // Throw std::logic_error before the first (second) state change.
  GameStateID GetCurrentGamestateID() const;
  // Whether `id` is the current state; false before any state was entered.
  bool IsCurrentGamestate(GameStateID id) const;
  GameStateID GetLastGamestateID() const;

  // The system registered under class T; throws std::out_of_range for one that is not.
  template <typename T>
  T& GetSystem() const {
    if (T* system = FindSystem<T>()) return *system;
    throw std::out_of_range(std::string("no game system ") + std::string(T::kReflectName));
  }
  // The same, or null: for callers that do without the system (a scene without it).
  template <typename T>
  T* FindSystem() const {
    for (const auto& [type, system] : systems)
      if (type == std::type_index(typeid(T)) && system) return static_cast<T*>(system.get());
    return nullptr;
  }
  const std::vector<std::pair<std::type_index, engine::Ref<GameSystem>>>& Systems() const {
    return systems;
  }

  void SaveGame() { SaveEvent.Raise(); }
  // Ends the game's systems, saves and replaces every loaded scene by `sceneIndex`.
  void GameRestart(int sceneIndex);

  const StateMachine* fsm() const { return _fsm.get(); }

  engine::AssetRef<GameConfig> config;
  std::vector<GameStateID> launchStates;
  // Everything the injection hands to the systems; screens, then config, game and player data.
  std::vector<InjectionItem> itemsToInject;

  engine::Event<> GamePreStartEvent;
  engine::Event<> GameStartEvent;
  engine::Event<> GameEndEvent;
  engine::Event<> SaveEvent;
  engine::Event<GameStateID> StateEnterEvent;
  engine::Event<GameStateID> StateExitEvent;

  // Written by the state installer.
  void SetStateMachine(std::unique_ptr<StateMachine> machine) { _fsm = std::move(machine); }

 private:
  void StartUp();

  std::shared_ptr<Velmor::PlayerData> _playerData;
  std::shared_ptr<Velmor::GameData> _gameData;
  std::vector<std::pair<std::type_index, engine::Ref<GameSystem>>> systems;
  std::unique_ptr<StateMachine> _fsm;
  std::shared_ptr<GameState> currentState;
  std::shared_ptr<GameState> lastState;
};

}  // namespace Velmor
