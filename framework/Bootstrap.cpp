/*
 * Starts the game once, in Start, and from then on passes the per-frame callbacks to the current
 * state. Start-up gathers records and systems, runs the installers, picks the game and player data
 * out of the injection items, raises the start events and enters the launch states. The state
 * machine has to be set before the first of those, because ChangeGameState throws without one.
 */
#include "framework/Bootstrap.h"

#include <algorithm>

#include "engine/scene/World.h"
#include "framework/ConfigurationError.h"
#include "framework/GameData.h"
#include "framework/Installer.h"
#include "framework/PlayerData.h"

namespace Velmor {

Bootstrap::Bootstrap() = default;
Bootstrap::~Bootstrap() = default;

Bootstrap& Bootstrap::Require(engine::World& world) {
  Bootstrap* bootstrap = Instance(world);
  if (!bootstrap) throw std::logic_error("there is no Bootstrap");
  return *bootstrap;
}

void Bootstrap::Awake() {
  Singleton<Bootstrap>::Awake();
  // The boot scene's root holds the systems and the screens, which live for the whole run.
  world().DontDestroyOnLoad(transform().root().gameObject());
}

void Bootstrap::Start() {
  // Nothing may run on a half set-up game: the error ends the run, with its reason.
  try {
    StartUp();
  } catch (const ConfigurationError& e) {
    // Rethrown as the same type with a prefix; exceptions of other types pass through unchanged.
    throw ConfigurationError("Game start-up stopped: " + std::string(e.what()));
  }
}

void Bootstrap::StartUp() {
  engine::World& w = world();
  if (config) itemsToInject.push_back(InjectionItem::Record(config.shared()));
  _gameData = std::make_shared<Velmor::GameData>();
  itemsToInject.push_back(InjectionItem::Record(_gameData));

  systems.clear();
  for (GameSystem* system : w.FindObjectsOfType<GameSystem>()) {
    // Keyed by the object's dynamic class, so FindSystem matches that exact class and a lookup by
    // a base class finds nothing.
    const std::type_index type(typeid(*system));
    for (const auto& registered : systems)
      if (registered.first == type)
        throw ConfigurationError("two active game systems of class " +
                                 std::string(system->type().name));
    systems.emplace_back(type, engine::Ref<GameSystem>(system));
  }

  std::vector<Installer*> installers = w.FindObjectsOfType<Installer>();
  // Lower orders run first, and equal ones keep the order in which they were found.
  std::stable_sort(installers.begin(), installers.end(),
                   [](const Installer* a, const Installer* b) { return a->Order() < b->Order(); });
  for (Installer* installer : installers)
    installer->Process();

  // Read back from the items, where the first match wins: a GameData already listed before
  // start-up takes precedence over the one created above.
  _gameData.reset();
  for (const InjectionItem& item : itemsToInject) {
    if (!_gameData) _gameData = item.AsRecord<Velmor::GameData>();
    if (!_playerData) _playerData = item.AsRecord<Velmor::PlayerData>();
  }
  if (!_gameData) throw ConfigurationError("no GameData among the items to inject");
  if (!_playerData) throw ConfigurationError("no PlayerData among the items to inject");

  GamePreStartEvent.Raise();
  GameStartEvent.Raise();
  // Each launch state is left as the next is entered: with A then B, currentState ends as B and
  // lastState as A.
  for (GameStateID id : launchStates)
    ChangeGameState(id);
}

void Bootstrap::Update() {
  if (currentState) currentState->Update();
}

void Bootstrap::LateUpdate() {
  if (currentState) currentState->LateUpdate();
}

void Bootstrap::FixedUpdate() {
  if (currentState) currentState->FixedUpdate();
}

void Bootstrap::ChangeGameState(GameStateID id) {
  if (!_fsm || !_fsm->HasState(id))
    throw std::invalid_argument("no game state " + std::string(ToString(id)));
  // The first change has nothing to leave, so it raises no exit event and lastState stays null.
  if (currentState) {
    StateExitEvent.Raise(currentState->ID());
    lastState = currentState;
  }
  // The machine raises its own exit and enter events in here, between the two raised by this
  // method.
  _fsm->ChangeState(id);
  StateEnterEvent.Raise(id);
  // Last, so that every listener above still reads the state that was left.
  currentState = _fsm->CurrentState();
}

GameStateID Bootstrap::GetCurrentGamestateID() const {
  if (!currentState) throw std::logic_error("no game state has been entered yet");
  return currentState->ID();
}

bool Bootstrap::IsCurrentGamestate(GameStateID id) const {
  return currentState && currentState->ID() == id;
}

GameStateID Bootstrap::GetLastGamestateID() const {
  if (!lastState) throw std::logic_error("no game state has been left yet");
  return lastState->ID();
}

void Bootstrap::GameRestart(int sceneIndex) {
  // Both events go out before the scene load is requested, the end first, so what its listeners
  // change can still be saved.
  GameEndEvent.Raise();
  SaveEvent.Raise();
  world().LoadScene(sceneIndex);
}

}  // namespace Velmor
