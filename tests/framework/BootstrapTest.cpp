/*
 * Runs a boot root built in code through frames of a headless world and compares the recorded
 * system callbacks with the expected order. The tests cover which states are entered at launch,
 * what listeners and systems see during a change of state, the order of installers, mistakes that
 * stop start-up, and restarting. States, systems and installers are set up before the first call
 * of w.Frames, because start-up runs inside that frame. The callbacks go to one shared journal, so
 * tests empty it with TakeJournal before the step they want to look at.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "FrameworkFixture.h"
#include "engine/core/LogCapture.h"
#include "engine/storage/KeyValueStore.h"
#include "framework/ConfigurationError.h"
#include "framework/DontDestroySingleton.h"

using Velmor::GameStateID;
using Strings = std::vector<std::string>;

namespace {

// An installer that only notes that it ran.
class NotingInstaller : public Velmor::Installer {
  FLAGFALL_REFLECT(NotingInstaller, Velmor::Installer, order, label)

 public:
  // The sort key of the installers: lower values run first, and negative ones are allowed.
  int Order() const override { return order; }
  void Process() override { Journal().push_back("install." + label); }
  int order = 0;
  std::string label;
};

// Each test gets a new world and an emptied journal from the fixture's constructor. The protected
// base lets test bodies use w, root, bootstrap and states directly.
class Startup : public ::testing::Test, protected FrameworkFixture {};

// With useArray the listed states are entered one after another and firstGameState is ignored: the
// first case names Game there, which has no state object, and still starts. Without it only
// firstGameState is entered, so Loading hears OnGameStart but neither OnInit nor OnStateEnter.
TEST_F(Startup, LaunchListChoosesTheStatesEntered) {
  struct Case {
    bool useArray;
    GameStateID first;
    std::vector<GameStateID> order;
    Strings journal;
    GameStateID current;
  };
  const std::vector<Case> cases = {
      {true,
       GameStateID::Game,
       {GameStateID::Loading, GameStateID::Menu},
       {"loading.OnGameStart", "menu.OnGameStart", "loading.OnInit", "loading.OnStateEnter",
        "loading.OnStateExit", "menu.OnInit", "menu.OnStateEnter"},
       GameStateID::Menu},
      {false,
       GameStateID::Menu,
       {GameStateID::Loading, GameStateID::Menu},
       {"loading.OnGameStart", "menu.OnGameStart", "menu.OnInit", "menu.OnStateEnter"},
       GameStateID::Menu},
  };
  for (const Case& c : cases) {
    // A fixture of its own for each case gives a new world and clears the shared journal, so no
    // callbacks of the previous case are compared.
    FrameworkFixture f;
    f.AddSystem<SystemA>(f.AddState(GameStateID::Loading), "loading");
    f.AddSystem<SystemB>(f.AddState(GameStateID::Menu), "menu");
    f.states->useArray = c.useArray;
    f.states->firstGameState = c.first;
    f.states->gameStatesOrder = c.order;
    f.w.Frames(1);
    EXPECT_EQ(f.TakeJournal(), c.journal) << "useArray " << c.useArray;
    EXPECT_EQ(f.bootstrap->GetCurrentGamestateID(), c.current);
    // Only the list run leaves a state behind, Loading on the way to Menu; the other run enters a
    // single state and has no earlier one to compare.
    if (c.useArray) {
      EXPECT_EQ(f.bootstrap->GetLastGamestateID(), GameStateID::Loading);
    }
  }
}

// The event fires before the current state is replaced. Entering Loading therefore reports none,
// entering Menu reports Loading, and entering Game reports Menu, while the id read after
// ChangeGameState returns is Game.
TEST_F(Startup, StateEnterListenersStillSeeTheStateThatWasLeft) {
  AddState(GameStateID::Loading);
  AddState(GameStateID::Menu);
  AddState(GameStateID::Game);
  Launch({GameStateID::Loading, GameStateID::Menu});
  Strings seen;
  bootstrap->StateEnterEvent.Add([&](GameStateID) {
    try {
      seen.emplace_back(Velmor::ToString(bootstrap->GetCurrentGamestateID()));
    } catch (const std::logic_error&) {
      // With no state entered yet, GetCurrentGamestateID throws instead of returning some default
      // id.
      seen.emplace_back("none");
    }
  });
  w.Frames(1);
  bootstrap->ChangeGameState(GameStateID::Game);
  EXPECT_EQ(seen, (Strings{"none", "Loading", "Menu"}));
  EXPECT_EQ(bootstrap->GetCurrentGamestateID(), GameStateID::Game);
}

// OnInit belongs to the first entry only, which start-up made here; its lines are dropped by the
// first TakeJournal. Afterwards the last state and the current state are both Game.
TEST_F(Startup, ReenteringTheCurrentStateExitsAndEntersWithoutInit) {
  AddSystem<SystemA>(AddState(GameStateID::Game), "game");
  Launch({GameStateID::Game});
  w.Frames(1);
  TakeJournal();
  bootstrap->ChangeGameState(GameStateID::Game);
  EXPECT_EQ(TakeJournal(), (Strings{"game.OnStateExit", "game.OnStateEnter"}));
  EXPECT_EQ(bootstrap->GetLastGamestateID(), GameStateID::Game);
}

TEST_F(Startup, PerFrameCallbacksBeginTheFrameAfterStartUp) {
  AddSystem<SystemA>(AddState(GameStateID::Menu), "menu");
  Launch({GameStateID::Menu});
  w.Frames(1, 0.02f);  // one physics step in the start-up frame
  EXPECT_EQ(TakeJournal(), (Strings{"menu.OnGameStart", "menu.OnInit", "menu.OnStateEnter"}));
  w.Frames(1, 0.02f);
  EXPECT_EQ(TakeJournal(), (Strings{"menu.OnFixedUpdate", "menu.OnUpdate", "menu.OnLateUpdate"}))
      << "OnCustomTick is never dispatched";
}

// The system sits on a child whose parent is switched off, so activity is judged through the whole
// chain of parents. Such a system gets no callbacks, no injected records and no entry in the
// lookup by class.
TEST_F(Startup, SystemsBelowAnInactiveObjectTakeNoPart) {
  Velmor::GameStateComponent& menu = AddState(GameStateID::Menu);
  engine::GameObject& off = Child(menu.gameObject(), "off");
  off.SetActive(false);
  auto& hidden = Child(off, "hidden").AddComponent<SystemA>();
  hidden.label = "hidden";
  AddSystem<SystemB>(menu, "shown");
  Launch({GameStateID::Menu});
  w.Frames(3);
  for (const std::string& line : TakeJournal())
    EXPECT_EQ(line.rfind("hidden", 0), std::string::npos);
  EXPECT_EQ(bootstrap->Systems().size(), 1u);
  EXPECT_EQ(hidden.Player(), nullptr);
  EXPECT_THROW(bootstrap->GetSystem<SystemA>(), std::out_of_range);
  EXPECT_EQ(bootstrap->GetSystem<SystemB>().label, "shown");
}

// Sorting is ascending and stable: w (-3), y (1), then x and z, which share 5 and keep the order
// in which they were created.
TEST_F(Startup, InstallersRunByOrderAndEqualOrdersAsFound) {
  AddState(GameStateID::Menu);
  Launch({GameStateID::Menu});
  for (auto [order, label] : {std::pair{5, "x"}, {1, "y"}, {5, "z"}, {-3, "w"}}) {
    auto& installer = Child(*root, label).AddComponent<NotingInstaller>();
    installer.order = order;
    installer.label = label;
  }
  w.Frames(1);
  EXPECT_EQ(TakeJournal(), (Strings{"install.w", "install.y", "install.x", "install.z"}));
}

// A boot scene the game cannot use ends the run at its first frame, with the reason, rather
// than leaving it running with no state.
TEST_F(Startup, ConfigurationErrorsEndTheRun) {
  // build makes one mistake in an otherwise usable fixture, and message is the part of the reason
  // that the exception's text must contain.
  struct Case {
    const char* what;
    void (*build)(FrameworkFixture&);
    const char* message;
  };
  const Case cases[] = {
      {"two states with one id",
       [](FrameworkFixture& f) {
         f.AddState(GameStateID::Menu);
         f.AddState(GameStateID::Menu);
       },
       "two game states Menu"},
      {"a state joining a missing state",
       [](FrameworkFixture& f) {
         Velmor::GameStateComponent& menu = f.AddState(GameStateID::Menu);
         menu.useAdditionalStates = true;
         menu.additionalStatesInTheEnd = {GameStateID::Game};
       },
       "game state Menu joins Game, which does not exist"},
      {"two systems of one class",
       [](FrameworkFixture& f) {
         f.AddSystem<SystemA>(f.AddState(GameStateID::Menu), "one");
         f.AddSystem<SystemA>(f.AddState(GameStateID::Game), "two");
       },
       "two active game systems of class SystemA"},
      {"no player data installer",
       [](FrameworkFixture& f) {
         f.AddState(GameStateID::Menu);
         // The fixture adds this installer to every root, so the case has to remove it, and at
         // once, before the first frame runs start-up.
         f.w->DestroyImmediate(*f.root->GetComponent<Velmor::PlayerDataInstaller>());
       },
       "no PlayerData"},
  };
  for (const Case& c : cases) {
    FrameworkFixture f;
    c.build(f);
    f.Launch({GameStateID::Menu});
    std::string stopped;
    try {
      f.w.Frames(2);
    } catch (const Velmor::ConfigurationError& e) {
      stopped = e.what();
    }
    EXPECT_EQ(stopped.rfind("Game start-up stopped: ", 0), 0u) << c.what << ": " << stopped;
    EXPECT_NE(stopped.find(c.message), std::string::npos) << c.what << ": " << stopped;
    // A stopped start-up leaves no current state, and the journal stays empty: in the case with
    // two systems of one class, not even OnGameStart is sent.
    EXPECT_THROW(f.bootstrap->GetCurrentGamestateID(), std::logic_error) << c.what;
    EXPECT_TRUE(f.TakeJournal().empty()) << c.what;
  }
}

// No Win state was added. The refusal has to come before the current state is exited, or the
// journal would hold menu.OnStateExit and the game would be left between states.
TEST_F(Startup, UnknownStateIsRefusedBeforeAnythingChanges) {
  AddSystem<SystemA>(AddState(GameStateID::Menu), "menu");
  Launch({GameStateID::Menu});
  w.Frames(1);
  TakeJournal();
  EXPECT_THROW(bootstrap->ChangeGameState(GameStateID::Win), std::invalid_argument);
  EXPECT_TRUE(TakeJournal().empty());
  EXPECT_EQ(bootstrap->GetCurrentGamestateID(), GameStateID::Menu);
}

TEST_F(Startup, ANewBootstrapDestroysTheOldOne) {
  AddState(GameStateID::Menu);
  Launch({GameStateID::Menu});
  w.Frames(1);
  engine::LogCapture log(w->log());
  // The Ref turns false once its object is destroyed. The fixture's plain pointers root and
  // bootstrap do not notice, so they must not be used after the newcomer is added.
  engine::Ref<engine::GameObject> oldRoot(root);
  auto& newcomer = w->CreateGameObject("Second").AddComponent<Velmor::Bootstrap>();
  EXPECT_FALSE(oldRoot);
  EXPECT_EQ(Velmor::Bootstrap::Instance(*w), &newcomer);
  EXPECT_TRUE(log.Contains(
      "Found duplicate Singleton in scene hierarchy. Type of: Bootstrap and GO name: Game!"));
}

TEST_F(Startup, GameRestartEndsTheSystemsOnceAndSaves) {
  AddSystem<SystemA>(AddState(GameStateID::Menu), "menu");
  Launch({GameStateID::Menu});
  // The build list gives scene index 0 a meaning, so GameRestart(0) has a scene to load.
  w.assets.Write("build.json", R"({"scenes": ["scenes/Other.json"]})");
  w.assets.Write("scenes/Other.json", R"({"name": "Other", "objects": []})");
  w.Frames(2);
  TakeJournal();
  bootstrap->GameRestart(0);
  w.Frames(2);
  // The second restart uses the same bootstrap after the scene was replaced, and must not send
  // OnGameEnd to the systems again.
  bootstrap->GameRestart(0);
  const Strings journal = TakeJournal();
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "menu.OnGameEnd"), 1);
  EXPECT_TRUE(w->prefs().HasKey("saveKey"));
  EXPECT_EQ(w->activeScene().name(), "Other");
}

class Keeper : public Velmor::DontDestroySingleton<Keeper> {
  FLAGFALL_REFLECT(Keeper, Velmor::DontDestroySingleton<Keeper>)
};

// The later instance is destroyed and the first stays registered. The first starts below Parent
// and ends with no parent.
TEST(DontDestroySingleton, TheFirstInstanceSurvivesAtTheRoot) {
  TestWorld w;
  engine::GameObject& parent = w->CreateGameObject("Parent");
  auto& first = w->CreateGameObject("First", &parent.transform()).AddComponent<Keeper>();
  engine::Ref<engine::GameObject> second(w->CreateGameObject("Second"));
  second->AddComponent<Keeper>();
  w.Frames(1);
  EXPECT_FALSE(second);
  EXPECT_EQ(Keeper::Instance(*w), &first);
  EXPECT_EQ(first.transform().parent(), nullptr);
}

}  // namespace
