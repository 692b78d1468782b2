/*
 * These tests check when a world calls its behaviours: on loading, activation, each frame and
 * destruction. The test components write lines such as "a.Awake" to one shared journal, and the
 * tests compare it with the exact order expected. Each comparison empties the journal, so the next
 * one sees only what happened since. Most frames last 0.01 s, half a fixed step, so FixedUpdate
 * comes only when two of them add up.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "support/TestWorld.h"

using engine::GameObject;
using engine::Ref;

namespace {

class Lifecycle : public ::testing::Test {
 protected:
  Lifecycle() {
    // Lets scene files name the test components by type, as in "type": "Recorder".
    RegisterTestTypes(*w);
    Journal().clear();
  }
  // Returns the lines so far and leaves the journal empty in one step.
  std::vector<std::string> TakeJournal() { return std::exchange(Journal(), {}); }
  TestWorld w;
};

TEST_F(Lifecycle, SceneLoadRunsCallbacksInExecutionOrderThenCreationOrder) {
  w.assets.Write("scenes/s.json", R"({"objects": [
    {"name": "A", "components": [{"type": "Recorder", "label": "a"}]},
    {"name": "B", "components": [{"type": "LateRecorder", "label": "late"}]},
    {"name": "C", "components": [{"type": "EarlyRecorder", "label": "early"}],
     "children": [{"name": "D", "components": [{"type": "Recorder", "label": "d"}]}]}
  ]})");
  w->LoadSceneNow("scenes/s.json");
  // Each behaviour gets OnEnable right after its own Awake, before the next one wakes. D was
  // created last but shares A's execution order, so it still comes before late.
  EXPECT_EQ(TakeJournal(),
            (std::vector<std::string>{"early.Awake", "early.OnEnable", "a.Awake", "a.OnEnable",
                                      "d.Awake", "d.OnEnable", "late.Awake", "late.OnEnable"}));
  w->Frame(0.02f);  // exactly one fixed step
  EXPECT_EQ(
      TakeJournal(),
      (std::vector<std::string>{
          "early.Start", "a.Start", "d.Start", "late.Start", "early.FixedUpdate", "a.FixedUpdate",
          "d.FixedUpdate", "late.FixedUpdate", "early.Update", "a.Update", "d.Update",
          "late.Update", "early.LateUpdate", "a.LateUpdate", "d.LateUpdate", "late.LateUpdate"}));
}

TEST_F(Lifecycle, ActivationCascadesThroughChildren) {
  GameObject& parent = w->CreateGameObject("parent");
  // Done before the components are added: they stay asleep under an inactive parent, so their
  // labels are set by the time Awake writes them.
  parent.SetActive(false);
  GameObject& child = w->CreateGameObject("child", &parent.transform());
  child.AddComponent<Recorder>().label = "child";
  auto& disabled = child.AddComponent<Recorder>();
  disabled.label = "off";
  disabled.SetEnabled(false);
  EXPECT_TRUE(TakeJournal().empty()) << "nothing runs under an inactive parent";
  EXPECT_FALSE(child.activeInHierarchy());

  parent.SetActive(true);
  // A disabled behaviour wakes but does not go live.
  EXPECT_EQ(TakeJournal(),
            (std::vector<std::string>{"child.Awake", "child.OnEnable", "off.Awake"}));
  w->Frame(0.01f);
  EXPECT_EQ(TakeJournal(),
            (std::vector<std::string>{"child.Start", "child.Update", "child.LateUpdate"}));

  parent.SetActive(false);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"child.OnDisable"}));
  // The second 0.01 s completes a fixed step while the parent is inactive, which is why no
  // FixedUpdate shows up here or in the frame after.
  w->Frame(0.01f);
  EXPECT_TRUE(TakeJournal().empty());

  parent.SetActive(true);
  disabled.SetEnabled(true);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"child.OnEnable", "off.OnEnable"}));
  w->Frame(0.01f);
  // Awake and Start happen once in a behaviour's life.
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"off.Start", "child.Update", "off.Update",
                                                     "child.LateUpdate", "off.LateUpdate"}));
}

TEST_F(Lifecycle, ActivationInsideAnActivationKeepsBothOrders) {
  GameObject& other = w->CreateGameObject("other");
  other.SetActive(false);
  // Expected first although it is added last, because execution order counts before creation
  // order.
  std::vector<std::string> nested{"nestedEarly.Awake", "nestedEarly.OnEnable"};
  // Enough behaviours that the inner activation outgrows what the outer one had.
  for (int i = 0; i < 20; ++i) {
    std::string label = std::to_string(i);
    label.insert(0, 1, 'n');
    w->CreateGameObject(label, &other.transform()).AddComponent<Recorder>().label = label;
    nested.push_back(label + ".Awake");
    nested.push_back(label + ".OnEnable");
  }
  other.AddComponent<EarlyRecorder>().label = "nestedEarly";

  GameObject& parent = w->CreateGameObject("parent");
  parent.SetActive(false);
  parent.AddComponent<LateRecorder>().label = "late";
  auto& outer = w->CreateGameObject("first", &parent.transform()).AddComponent<Activator>();
  outer.label = "outer";
  outer.target = &other;
  w->CreateGameObject("second", &parent.transform()).AddComponent<Recorder>().label = "after";
  TakeJournal();

  parent.SetActive(true);
  // The inner activation runs to its end right after outer.OnEnable; only then does the outer one
  // go on with "after" and, by its own execution order, "late".
  std::vector<std::string> expected{"outer.Awake", "outer.OnEnable"};
  expected.insert(expected.end(), nested.begin(), nested.end());
  expected.insert(expected.end(), {"after.Awake", "after.OnEnable", "late.Awake", "late.OnEnable"});
  EXPECT_EQ(TakeJournal(), expected);
}

TEST_F(Lifecycle, OnlyOverriddenCallbacksAreDispatched) {
  for (int i = 0; i < 50; ++i)
    w->CreateGameObject("idle").AddComponent<Idle>();
  auto& counter = w->CreateGameObject("c").AddComponent<Counter>();
  auto& hidden = w->CreateGameObject("p").AddComponent<PrivateUpdater>();
  // The 50 idle behaviours add nothing; the two are counter and hidden.
  EXPECT_EQ(w->dispatchCounts().updates, 2u);
  EXPECT_EQ(w->dispatchCounts().fixedUpdates, 1u);
  EXPECT_EQ(w->dispatchCounts().lateUpdates, 0u);
  w.Frames(3);
  EXPECT_EQ(counter.updates, 3);
  EXPECT_EQ(hidden.updates, 3);
}

TEST_F(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrame) {
  GameObject& killer = w->CreateGameObject("killer");
  auto& counter = killer.AddComponent<Counter>();
  GameObject& victim = w->CreateGameObject("victim");
  auto& recorder = victim.AddComponent<Recorder>();
  recorder.label = "v";
  GameObject& child = w->CreateGameObject("child", &victim.transform());
  // A Ref turns false when its target is destroyed, so it can be tested afterwards, when the plain
  // references must no longer be used.
  const Ref<GameObject> victimRef(victim);
  const Ref<Recorder> recorderRef(recorder);
  const Ref<GameObject> childRef(child);
  w->Frame(0.01f);
  TakeJournal();

  // The killer was created first, so the victim is already marked when its own turn to update
  // comes.
  counter.destroyInUpdate = &victim;
  w->Frame(0.01f);
  // The victim still updated in the frame it was destroyed, then went.
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"v.FixedUpdate", "v.Update", "v.LateUpdate",
                                                     "v.OnDisable", "v.OnDestroy"}));
  EXPECT_FALSE(victimRef);
  EXPECT_FALSE(recorderRef);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(w->FindObjectsOfType<Recorder>().size(), 0u);
}

TEST_F(Lifecycle, DestroyImmediateDuringUpdateSkipsTheVictimsUpdate) {
  auto& counter = w->CreateGameObject("killer").AddComponent<Counter>();
  GameObject& victim = w->CreateGameObject("victim");
  auto& other = victim.AddComponent<Counter>();
  w->Frame(0.01f);
  counter.destroyInUpdate = &victim;
  counter.immediate = true;
  const Ref<Counter> otherRef(other);
  w->Frame(0.01f);
  // Only the Ref is looked at, because other no longer exists. The killer's count of 2 shows that
  // its own update survived removing an object in mid-loop.
  EXPECT_FALSE(otherRef);
  EXPECT_EQ(counter.updates, 2);
}

TEST_F(Lifecycle, DestroyedComponentLeavesItsObject) {
  GameObject& object = w->CreateGameObject("o");
  auto& recorder = object.AddComponent<Recorder>();
  recorder.label = "x";
  w->Destroy(recorder);
  w->Frame(0.01f);
  // Only the component was destroyed, so the object can still be asked for it.
  EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
  const auto journal = TakeJournal();
  EXPECT_EQ(journal.back(), "x.OnDestroy");
}

TEST_F(Lifecycle, FindByTypeTagAndPath) {
  GameObject& a = w->CreateGameObject("A");
  a.SetTag("Player");
  GameObject& b = w->CreateGameObject("B", &a.transform());
  b.AddComponent<Counter>();
  GameObject& hidden = w->CreateGameObject("Hidden");
  hidden.AddComponent<Counter>();
  hidden.SetActive(false);
  EXPECT_EQ(w->FindWithTag("Player"), &a);
  EXPECT_EQ(w->Find("A/B"), &b);
  EXPECT_EQ(w->Find("A/Nope"), nullptr);
  // The Counter on the inactive object is left out unless true is passed.
  EXPECT_EQ(w->FindObjectsOfType<Counter>().size(), 1u);
  EXPECT_EQ(w->FindObjectsOfType<Counter>(true).size(), 2u);
  EXPECT_EQ(a.GetComponentInChildren<Counter>(), b.GetComponent<Counter>());
  // The search upwards starts at the object itself, so B finds its own Counter.
  EXPECT_EQ(b.GetComponentInParent<Counter>(), b.GetComponent<Counter>());
}

}  // namespace
