/*
 * Builds a small boot root in code and provides the systems and screens that the framework tests
 * place below it. A test adds states with AddState, hangs systems under them with AddSystem, names
 * the states to enter with Launch, and then runs frames on the world. The recording systems write
 * each callback to one shared journal, which the test takes and compares.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "framework/Bootstrap.h"
#include "framework/FrameworkTypes.h"
#include "framework/GameStateComponent.h"
#include "framework/GameStateInstaller.h"
#include "framework/GameSystemTypes.h"
#include "framework/GameSystemWithScreen.h"
#include "framework/InjectionsInstaller.h"
#include "framework/PlayerDataInstaller.h"
#include "framework/UIManager.h"
#include "support/TestWorld.h"

// What the test systems heard, in order: "label.Callback".
inline std::vector<std::string>& Journal() {
  // There is one vector for the whole program, even when several test files include this header.
  // Two fixtures alive at once write to the same journal, and constructing the second empties it.
  static std::vector<std::string> journal;
  return journal;
}

// Overrides every callback.
class RecordingSystem : public Velmor::GameSystem {
  FLAGFALL_REFLECT(RecordingSystem, Velmor::GameSystem, label)

 public:
  void OnGameStart() override { Note("OnGameStart"); }
  void OnStateEnter() override { Note("OnStateEnter"); }
  void OnInit() override { Note("OnInit"); }
  void OnUpdate() override { Note("OnUpdate"); }
  void OnLateUpdate() override { Note("OnLateUpdate"); }
  void OnFixedUpdate() override { Note("OnFixedUpdate"); }
  void OnCustomTick() override { Note("OnCustomTick"); }
  void OnStateExit() override { Note("OnStateExit"); }
  void OnGameEnd() override { Note("OnGameEnd"); }

  std::string label;

  // These open the inherited fields that injection fills. A pointer is null when the system was
  // not injected or when no record of that type was available.
  const std::shared_ptr<Velmor::PlayerData>& Player() const { return player; }
  const std::shared_ptr<const Velmor::GameConfig>& Config() const { return config; }
  const std::shared_ptr<Velmor::GameData>& Game() const { return game; }

 private:
  // A system labelled menu writes menu.OnInit, so lines of several systems can be told apart in
  // one journal.
  void Note(const char* callback) { Journal().push_back(label + "." + callback); }
};

// Distinct classes, since a class has at most one system; they inherit every override.
class SystemA : public RecordingSystem {
  FLAGFALL_REFLECT(SystemA, RecordingSystem)
};
class SystemB : public RecordingSystem {
  FLAGFALL_REFLECT(SystemB, RecordingSystem)
};
class SystemC : public RecordingSystem {
  FLAGFALL_REFLECT(SystemC, RecordingSystem)
};

// Overrides a single callback. It has no label field, so its line in the journal has a fixed
// prefix.
class InitOnlySystem : public Velmor::GameSystem {
  FLAGFALL_REFLECT(InitOnlySystem, Velmor::GameSystem)

 public:
  void OnInit() override { Journal().push_back("init-only.OnInit"); }
};

class EnterExitSystem : public Velmor::GameSystem {
  FLAGFALL_REFLECT(EnterExitSystem, Velmor::GameSystem)

 public:
  void OnStateEnter() override { Journal().push_back("enter-exit.OnStateEnter"); }
  void OnStateExit() override { Journal().push_back("enter-exit.OnStateExit"); }
};

// Two fields of one declared type.
class TwoPlayersSystem : public Velmor::GameSystem {
  FLAGFALL_REFLECT(TwoPlayersSystem, Velmor::GameSystem)

 public:
  void Inject(const Velmor::Injector& injector) override {
    // The base call keeps the inherited fields injected. secondPlayer then asks for the same type
    // as player, so both must end up pointing at the one record.
    GameSystem::Inject(injector);
    injector.Field(secondPlayer);
  }
  const std::shared_ptr<Velmor::PlayerData>& Player() const { return player; }
  std::shared_ptr<Velmor::PlayerData> secondPlayer;
};

// A screen class of its own, standing in for the game's menu screen.
class MenuScreen : public Velmor::UIScreen {
  FLAGFALL_REFLECT(MenuScreen, Velmor::UIScreen)
};

class MenuScreenSystem : public Velmor::GameSystemWithScreen<MenuScreen> {
  FLAGFALL_REFLECT(MenuScreenSystem, Velmor::GameSystemWithScreen<MenuScreen>)

 public:
  // Null when no screen of this class is registered; start-up goes on all the same.
  MenuScreen* Screen() const { return screen.get(); }
};

// A second screen class, standing in for the game's win screen.
class WinScreen : public Velmor::UIScreen {
  FLAGFALL_REFLECT(WinScreen, Velmor::UIScreen)
};

class WinScreenSystem : public Velmor::GameSystemWithScreen<WinScreen> {
  FLAGFALL_REFLECT(WinScreenSystem, Velmor::GameSystemWithScreen<WinScreen>)

 public:
  WinScreen* Screen() const { return screen.get(); }
};

// A boot root built in code: Bootstrap, the state installer, the player-data installer and the
// injection, plus states and systems as each test needs them.
class FrameworkFixture {
 public:
  // Starts every test from an empty journal and registers the types before any component is added.
  // The root gets its installers here but no states, which each test adds itself.
  FrameworkFixture() {
    Journal().clear();
    Velmor::RegisterFrameworkTypes(*w);
    Velmor::RegisterGameSystem<RecordingSystem>(*w);
    Velmor::RegisterGameSystem<SystemA>(*w);
    Velmor::RegisterGameSystem<SystemB>(*w);
    Velmor::RegisterGameSystem<SystemC>(*w);
    Velmor::RegisterGameSystem<InitOnlySystem>(*w);
    Velmor::RegisterGameSystem<EnterExitSystem>(*w);
    Velmor::RegisterGameSystem<TwoPlayersSystem>(*w);
    Velmor::RegisterGameSystem<MenuScreenSystem>(*w);
    Velmor::RegisterGameSystem<WinScreenSystem>(*w);
    root = &w->CreateGameObject("Game");
    bootstrap = &root->AddComponent<Velmor::Bootstrap>();
    states = &root->AddComponent<Velmor::GameStateInstaller>();
    root->AddComponent<Velmor::PlayerDataInstaller>();
    root->AddComponent<Velmor::InjectionsInstaller>();
  }

  engine::GameObject& Child(engine::GameObject& parent, std::string name) {
    return w->CreateGameObject(std::move(name), &parent.transform());
  }

  // Creates a child of the root named after the state. Nothing checks for duplicates here, which
  // lets a test build two states with one id on purpose.
  Velmor::GameStateComponent& AddState(Velmor::GameStateID id) {
    engine::GameObject& object = Child(*root, std::string(Velmor::ToString(id)));
    auto& state = object.AddComponent<Velmor::GameStateComponent>();
    state.id = id;
    return state;
  }

  // Puts the system on a new child of the state's object, so several systems can share a state.
  // The label names that child, or "system" if it is empty.
  template <typename T>
  T& AddSystem(Velmor::GameStateComponent& state, std::string label = "") {
    T& system = Child(state.gameObject(), label.empty() ? "system" : label).AddComponent<T>();
    // Only recording systems have a label field; for other classes this assignment is left out at
    // compile time, where it would not compile.
    if constexpr (std::is_base_of_v<RecordingSystem, T>) system.label = label;
    return system;
  }

  // Only fills in the state installer. The states are entered in the next frame, so systems and
  // states may still be added after this call.
  void Launch(std::vector<Velmor::GameStateID> order) {
    states->useArray = true;
    states->gameStatesOrder = std::move(order);
  }

  // Hands over the lines and leaves the journal empty, so the next check sees only what happened
  // since.
  std::vector<std::string> TakeJournal() { return std::exchange(Journal(), {}); }

  TestWorld w;
  // The world owns the objects behind these three pointers; they dangle once the root is
  // destroyed.
  engine::GameObject* root = nullptr;
  Velmor::Bootstrap* bootstrap = nullptr;
  Velmor::GameStateInstaller* states = nullptr;
};
