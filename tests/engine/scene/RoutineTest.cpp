/*
 * Checks when coroutines resume within a frame and what ends them. Runner is a component whose
 * routines write a note with the frame number after each wait, so a test starts some routines,
 * steps the world and compares the notes. The fixture registers Runner and puts one on an object
 * before each test. The last tests use the world's task queue directly, whose delays follow real
 * time and not the time scale.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/core/Task.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Runs scripted routines and notes when each step happened.
class Runner : public Behaviour {
  FLAGFALL_REFLECT(Runner, Behaviour)

 public:
  std::vector<std::string> notes;
  // The two counters go into the notes of Fixed and EndOfFrame, which shows whether the matching
  // callback had run before the routine resumed.
  int fixedUpdates = 0;
  int lateUpdates = 0;
  bool flag = false;

  void FixedUpdate() override { ++fixedUpdates; }
  void LateUpdate() override { ++lateUpdates; }

  void Note(const std::string& what) {
    notes.push_back(what + "@" + std::to_string(world().time().frameCount));
  }

  Routine NextFrames() {
    // Noted before any wait, so it shows that the body runs inside StartCoroutine up to the first
    // co_await.
    Note("start");
    co_await WaitForNextFrame{};
    Note("next");
    co_await WaitForNextFrame{};
    Note("next");
  }
  Routine Seconds(float s) {
    co_await WaitForSeconds{s};
    Note("scaled");
  }
  Routine RealSeconds(float s) {
    co_await WaitForSecondsRealtime{s};
    Note("real");
  }
  Routine Fixed() {
    co_await WaitForFixedUpdate{};
    Note("fixed" + std::to_string(fixedUpdates));
  }
  Routine EndOfFrame() {
    co_await WaitForEndOfFrame{};
    Note("end" + std::to_string(lateUpdates));
  }
  Routine Until() {
    // The conditions read flag through the captured this, so the Runner must live as long as the
    // wait.
    co_await WaitUntil{[this] { return flag; }};
    Note("until");
    co_await WaitWhile{[this] { return flag; }};
    Note("while");
  }
  Routine Child() {
    co_await WaitForNextFrame{};
    Note("child");
  }
  Routine Parent() {
    // Waits for a whole routine. The parent goes on in the frame in which the child ends, hence
    // child@2 and parent@2.
    co_await Child();
    Note("parent");
  }
  Routine Forever() {
    for (;;) {
      co_await WaitForNextFrame{};
      Note("tick");
    }
  }
};

class Routines : public ::testing::Test {
 protected:
  Routines() {
    // The type is registered before the first AddComponent uses it. The world owns the component;
    // runner only points to it.
    w->types().Register<Runner>();
    runner = &w->CreateGameObject("runner").AddComponent<Runner>();
  }
  TestWorld w;
  Runner* runner;
};

TEST_F(Routines, EachWaitResumesAtItsPointOfTheFrame) {
  w->Frame(1.0f / 60);  // frame 1
  runner->StartCoroutine(runner->NextFrames());
  // The wait begins in frame 1. Frames 2 to 4 add 0.05 s, which is too little, and frame 5 brings
  // it to about 0.067 s.
  runner->StartCoroutine(runner->Seconds(0.06f));
  runner->StartCoroutine(runner->EndOfFrame());
  runner->StartCoroutine(runner->Parent());
  w.Frames(5);  // frames 2..6
  EXPECT_EQ(runner->notes, (std::vector<std::string>{"start@1", "next@2", "child@2", "parent@2",
                                                     "end2@2", "next@3", "scaled@5"}))
      << "the end of frame 2 comes after its LateUpdate; 0.06 s at 60 fps ends in frame 5";
}

TEST_F(Routines, FixedUpdateWaitResumesAfterThePhysicsStep) {
  runner->StartCoroutine(runner->Fixed());
  w->Frame(0.02f);
  ASSERT_EQ(runner->notes.size(), 1u);
  EXPECT_EQ(runner->notes[0], "fixed1@1");
}

TEST_F(Routines, TimeScaleZeroFreezesScaledWaitsButNotRealOnes) {
  runner->StartCoroutine(runner->Seconds(0.1f));
  runner->StartCoroutine(runner->RealSeconds(0.1f));
  w->SetTimeScale(0);
  // Half a second of real time passes, five times the wait, while scaled time stays at zero.
  w.Frames(30);
  EXPECT_EQ(runner->notes.size(), 1u);
  EXPECT_EQ(runner->notes[0].substr(0, 4), "real");
  EXPECT_EQ(runner->fixedUpdates, 0) << "no fixed steps while time stands still";
  w->SetTimeScale(1);
  w.Frames(10);
  ASSERT_EQ(runner->notes.size(), 2u);
  EXPECT_EQ(runner->notes[1].substr(0, 6), "scaled");
}

TEST_F(Routines, ConditionWaits) {
  runner->StartCoroutine(runner->Until());
  w.Frames(3);
  EXPECT_TRUE(runner->notes.empty());
  runner->flag = true;
  w.Frames(1);
  runner->flag = false;
  w.Frames(1);
  // Three frames pass with the flag down. Frame 4 sees it up, frame 5 sees it down again, so each
  // wait ends in the first frame that meets its condition.
  EXPECT_EQ(runner->notes, (std::vector<std::string>{"until@4", "while@5"}));
}

TEST_F(Routines, StopRules) {
  const RoutineHandle a = runner->StartCoroutine(runner->Forever());
  runner->StartCoroutine(runner->Forever());
  w.Frames(1);
  // Each running routine adds one note per frame, so the totals show how many are left: two here,
  // then one after the stop.
  EXPECT_EQ(runner->notes.size(), 2u);
  runner->StopCoroutine(a);
  w.Frames(1);
  EXPECT_EQ(runner->notes.size(), 3u);

  runner->SetEnabled(false);  // disabling a behaviour leaves its routines running
  w.Frames(1);
  EXPECT_EQ(runner->notes.size(), 4u);

  runner->gameObject().SetActive(false);  // deactivating its object ends them
  // Activating the object again does not revive its routines, so the total stays at 4.
  runner->gameObject().SetActive(true);
  w.Frames(2);
  EXPECT_EQ(runner->notes.size(), 4u);
  EXPECT_EQ(w->routines().RunningCount(), 0u);

  runner->StartCoroutine(runner->Forever());
  runner->StopAllCoroutines();
  w.Frames(1);
  EXPECT_EQ(runner->notes.size(), 4u);

  runner->StartCoroutine(runner->Forever());
  // The runner may not be used after this, so the check asks the world for its count.
  w->Destroy(runner->gameObject());
  w.Frames(2);
  EXPECT_EQ(w->routines().RunningCount(), 0u);
}

TEST_F(Routines, StartingOnAnInactiveObjectDoesNothing) {
  runner->gameObject().SetActive(false);
  EXPECT_FALSE(runner->StartCoroutine(runner->Forever()));
  EXPECT_EQ(w->routines().RunningCount(), 0u);
}

// The coroutine keeps these references across the wait, so queue, out and time must outlive it.
// The time is read after resuming.
Task WaitReal(TaskQueue& queue, double seconds, std::vector<double>& out, const Time& time) {
  co_await queue.Delay(seconds);
  out.push_back(time.realtimeSinceStartup);
}

TEST(RealTimeDelay, ResumesOnTheMainQueueWhateverTheTimeScale) {
  TestWorld w;
  std::vector<double> resumed;
  WaitReal(w->tasks(), 0.5, resumed, w->time());
  w->SetTimeScale(0);
  // 29 frames make about 0.483 s, just short of the delay. Two more reach 0.517 s, with room for
  // rounding at exactly 0.5.
  w.Frames(29);
  EXPECT_TRUE(resumed.empty());
  w.Frames(2);
  ASSERT_EQ(resumed.size(), 1u);
  EXPECT_NEAR(resumed[0], 0.5, 1.0 / 60 + 1e-6);
}

TEST(RealTimeDelay, PendingDelaysDieWithTheWorld) {
  // Declared outside the block so that it outlives the world and the coroutine that refers to it.
  std::vector<double> resumed;
  {
    TestWorld w;
    WaitReal(w->tasks(), 10, resumed, w->time());
  }
  EXPECT_TRUE(resumed.empty());  // and nothing leaked (the sanitizer build checks)
}

}  // namespace
