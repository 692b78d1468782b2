/*
 * Checks how a GameState sorts its systems by the callbacks they override and in what order it
 * calls them, alone and joined to other states. States are built straight from their components
 * and driven by hand, without running Bootstrap. Building has two stages: the one-time lists are
 * there at once, while the per-frame lists are filled by a task that has to be drained first. The
 * journal then shows who was called and in which order.
 */
#include <gtest/gtest.h>

#include "FrameworkFixture.h"

using Velmor::GameState;
using Velmor::GameStateID;
using Velmor::GameSystem;
using Strings = std::vector<std::string>;

namespace {

TEST(SystemCallbacks, TheRecordHoldsWhatEachClassRedefines) {
  struct Case {
    const char* system;
    Velmor::SystemCallbackMask expected;
    Velmor::SystemCallbackMask actual;
  };
  // The masks are combined with bitwise or, so EnterExitSystem must show exactly two bits, and
  // GameSystem, which redefines nothing against itself, shows 0.
  const Case cases[] = {
      {"GameSystem", 0, GameSystem::OverriddenCallbacks<GameSystem>()},
      {"InitOnlySystem", Velmor::kOnInit, GameSystem::OverriddenCallbacks<InitOnlySystem>()},
      {"EnterExitSystem", Velmor::kOnStateEnter | Velmor::kOnStateExit,
       GameSystem::OverriddenCallbacks<EnterExitSystem>()},
      // Inherits every override of RecordingSystem without redefining any.
      {"SystemA", Velmor::kAllSystemCallbacks, GameSystem::OverriddenCallbacks<SystemA>()},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.actual, c.expected) << c.system;
}

class GameStates : public ::testing::Test, protected FrameworkFixture {
 protected:
  // A state built from its component, with its per-frame lists already filled.
  std::shared_ptr<GameState> Build(Velmor::GameStateComponent& component) {
    // CreateState leaves the filling of the per-frame lists to a queued task. Without the drain,
    // Update on the returned state would reach no system.
    auto state = component.CreateState();
    w->tasks().Drain(w->time().realtimeSinceStartup);
    return state;
  }
};

TEST_F(GameStates, PerFrameListsWaitOneMainLoopTurn) {
  Velmor::GameStateComponent& menu = AddState(GameStateID::Menu);
  AddSystem<SystemA>(menu, "a");
  AddSystem<InitOnlySystem>(menu);
  auto state = menu.CreateState();
  // SystemA overrides both callbacks and InitOnlySystem just OnInit, hence 1 entering and 2
  // initing systems.
  EXPECT_EQ(state->data().StateEnteringSystems.size(), 1u);
  EXPECT_EQ(state->data().InitingSystems.size(), 2u);
  EXPECT_TRUE(state->data().UpdatingSystems.empty());
  // Updating this early is allowed and silent, since the list is still empty.
  state->Update();
  EXPECT_TRUE(TakeJournal().empty());
  w->tasks().Drain(w->time().realtimeSinceStartup);
  EXPECT_EQ(state->data().UpdatingSystems.size(), 1u) << "the init-only system is never updated";
  EXPECT_EQ(state->data().TickingSystems.size(), 1u);
  state->Update();
  EXPECT_EQ(TakeJournal(), (Strings{"a.OnUpdate"}));
  EXPECT_EQ(menu.SystemNames(), (Strings{"SystemA", "InitOnlySystem"}));
}

TEST_F(GameStates, OneTimePassesRunOnceAcrossJoinedStates) {
  Velmor::GameStateComponent& a = AddState(GameStateID::Spawning);
  Velmor::GameStateComponent& b = AddState(GameStateID::Game);
  AddSystem<SystemA>(a, "a");
  AddSystem<SystemB>(b, "b");
  AddSystem<EnterExitSystem>(b);
  auto stateA = Build(a);
  auto stateB = Build(b);
  GameState* joined[] = {stateB.get()};
  // The first argument holds the states that run before stateA's own systems, which puts "b" ahead
  // of "a" below.
  stateA->JoinStates(joined, {});

  stateA->GameStart();
  // Neither this repeat nor stateB's own call adds an entry: stateB's pass already ran through the
  // join.
  stateA->GameStart();
  stateB->GameStart();
  EXPECT_EQ(TakeJournal(), (Strings{"b.OnGameStart", "a.OnGameStart"}));

  // Entering also runs the init pass, which does reach joined states, so three entries appear: b's
  // init, a's init, then a's enter.
  stateA->EnterState(GameStateID::Spawning);
  EXPECT_EQ(TakeJournal(), (Strings{"b.OnInit", "a.OnInit", "a.OnStateEnter"}))
      << "a joined state's systems get no enter callbacks";
  // No "b.OnInit" this time, because stateA's entry has already used up that pass.
  stateB->EnterState(GameStateID::Game);
  EXPECT_EQ(TakeJournal(), (Strings{"b.OnStateEnter", "enter-exit.OnStateEnter"}));
  // stateB carries the id Game, so the exit from Spawning is ignored; otherwise both of its
  // systems would have logged OnStateExit.
  stateB->ExitState(GameStateID::Spawning);
  EXPECT_TRUE(TakeJournal().empty()) << "each state acts on its own id only";
}

TEST_F(GameStates, JoinedStatesRunAroundTheOwnSystemsAndAreNotFollowedFurther) {
  Velmor::GameStateComponent& a = AddState(GameStateID::Game);
  Velmor::GameStateComponent& b = AddState(GameStateID::Spawning);
  Velmor::GameStateComponent& c = AddState(GameStateID::Win);
  Velmor::GameStateComponent& d = AddState(GameStateID::Lose);
  AddSystem<SystemA>(a, "a");
  AddSystem<SystemB>(b, "b");
  AddSystem<SystemC>(c, "c");
  AddSystem<InitOnlySystem>(d);
  auto stateA = Build(a), stateB = Build(b), stateC = Build(c), stateD = Build(d);
  GameState* begin[] = {stateB.get()};
  GameState* end[] = {stateC.get()};
  GameState* further[] = {stateD.get()};
  stateA->JoinStates(begin, end);
  // Joins d behind b. If joins were followed more than one step, "init-only.OnInit" would appear
  // right after "b.OnInit".
  stateB->JoinStates({}, further);
  stateA->Update();
  stateA->Init();
  EXPECT_EQ(TakeJournal(), (Strings{"b.OnUpdate", "a.OnUpdate", "c.OnUpdate", "b.OnInit",
                                    "a.OnInit", "c.OnInit"}));
}

TEST_F(GameStates, CollectsOneSystemPerActiveObjectDepthFirst) {
  Velmor::GameStateComponent& menu = AddState(GameStateID::Menu);
  engine::GameObject& first = Child(menu.gameObject(), "first");
  first.AddComponent<SystemA>().label = "a";
  // A second system on the same object is passed over, so SystemB is missing from the names below.
  first.AddComponent<SystemB>().label = "second on its object";
  // Sits below "first", so it is collected before EnterExitSystem, which is on a later sibling.
  Child(first, "below").AddComponent<SystemC>().label = "c";
  engine::GameObject& off = Child(menu.gameObject(), "off");
  off.AddComponent<InitOnlySystem>();
  // Switching the object off is enough to leave its system out, although the component is still
  // there.
  off.SetActive(false);
  AddSystem<EnterExitSystem>(menu);
  auto state = menu.CreateState();
  EXPECT_EQ(menu.SystemNames(), (Strings{"SystemA", "SystemC", "EnterExitSystem"}));
}

}  // namespace
