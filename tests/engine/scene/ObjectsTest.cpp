/*
 * Exercises events, cloning and transforms of game objects, scene and prefab loading, and the
 * lookup of subsystems. The loading tests write JSON into a test world's assets folder, load it
 * through the world, and then look at the live objects or, for bad input, at the LoadError.
 * Component types must be registered with the world before a scene names them, which the fixture
 * and the loading tests do first. Journal() collects what the Recorder components report, so a
 * test clears it before the step it wants to watch.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/core/Event.h"
#include "engine/scene/SceneLoader.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

struct Listener {
  std::vector<int> heard;
  void On(int v) { heard.push_back(v); }
  // Negated, so that one list shows which of the two handlers heard a value.
  void Other(int v) { heard.push_back(-v); }
};

TEST(Events, SnapshotOnRaiseAndRemovalByIdentity) {
  Event<int> event;
  event.Raise(1);  // no listeners: nothing happens
  Listener a, b;
  event.Add(&a, &Listener::On);
  event.Add(&a, &Listener::Other);
  event.Add(&b, &Listener::On);
  // Listeners are told apart by object and method together: a's other handler and b's On both
  // stay.
  event.Remove(&a, &Listener::On);  // only that pair goes
  event.Raise(2);
  EXPECT_EQ(a.heard, (std::vector<int>{-2}));
  EXPECT_EQ(b.heard, (std::vector<int>{2}));

  // A handler that removes another and adds a third: this raise still reaches the old list.
  Listener c;
  // Declared ahead of the handler, which captures it by reference and needs the value that Add
  // returns only afterwards.
  EventToken self;
  self = event.Add([&](int v) {
    event.Remove(&b, &Listener::On);
    event.Add(&c, &Listener::On);
    event.Remove(self);
  });
  // The handler was added last, so b has already heard 3 when it is removed. Afterwards a's Other
  // and c's On are left, the two that ListenerCount finds at the end.
  event.Raise(3);
  EXPECT_EQ(b.heard, (std::vector<int>{2, 3}));
  EXPECT_TRUE(c.heard.empty());
  event.Raise(4);
  EXPECT_EQ(b.heard, (std::vector<int>{2, 3}));
  EXPECT_EQ(c.heard, (std::vector<int>{4}));
  EXPECT_EQ(event.ListenerCount(), 2u);
}

// Changes made outside a raise go straight into the list; they must never reach a list that
// someone else still holds: a raise under way further up, or a copy of the event.
TEST(Events, ChangesOutsideARaiseLeaveOtherHoldersAlone) {
  Event<int> event;
  Listener a, b, c;
  event.Add(&a, &Listener::On);
  Event<int> copy = event;
  // The copy now holds a and b. The event keeps a alone and then loses it on the next line, so
  // Raise(1) reaches nobody and Raise(2) reaches both.
  copy.Add(&b, &Listener::On);
  event.Remove(&a, &Listener::On);
  event.Raise(1);
  copy.Raise(2);
  EXPECT_EQ(a.heard, (std::vector<int>{2}));
  EXPECT_EQ(b.heard, (std::vector<int>{2}));

  // Changes after a nested raise has ended: the outer raise still walks its own list.
  bool nested = false;
  event.Add([&](int v) {
    // The nested raise calls this handler again; without the flag it would raise without end.
    if (nested) return;
    nested = true;
    event.Raise(v + 10);
    event.Add(&c, &Listener::On);
    event.Remove(&b, &Listener::On);
  });
  event.Add(&b, &Listener::On);
  // The handler runs first and raises 13, which b hears. It then adds c and removes b, but the
  // outer raise goes on with its own list, so b still hears 3 and c hears nothing.
  event.Raise(3);
  EXPECT_EQ(b.heard, (std::vector<int>{2, 13, 3}));
  EXPECT_TRUE(c.heard.empty());
  event.Raise(4);
  EXPECT_EQ(b.heard, (std::vector<int>{2, 13, 3}));
  EXPECT_EQ(c.heard, (std::vector<int>{4}));

  // The copy still holds b at this point; removing b from `event` did not touch it.
  Event<int> kept = copy;
  copy.Clear();
  EXPECT_FALSE(copy.HasListeners());
  kept.Raise(5);
  EXPECT_EQ(b.heard, (std::vector<int>{2, 13, 3, 5})) << "clearing one leaves its copy";
}

class Objects : public ::testing::Test {
 protected:
  // Members are built before this body runs, so the world already exists here although it is
  // declared below.
  Objects() { RegisterTestTypes(*w); }
  TestWorld w;
};

TEST_F(Objects, InstantiateRemapsReferencesIntoTheCopy) {
  GameObject& outside = w->CreateGameObject("Outside");
  GameObject& root = w->CreateGameObject("Root");
  GameObject& child = w->CreateGameObject("Child", &root.transform());
  auto& counter = child.AddComponent<Counter>();
  counter.step = 5;
  auto& holder = root.AddComponent<Holder>();
  holder.target = &child;
  holder.counter = &counter;
  // One reference leaves the cloned tree and one points back at its root, so a single list shows
  // both outcomes.
  holder.others = {Ref<GameObject>(outside), Ref<GameObject>(root)};
  holder.settings.marker = &child;
  holder.speed = 9;
  child.transform().SetLocalPosition(Vector3{1, 2, 3});

  // The position given is the copy's own place in the world; the child keeps its local (1, 2, 3)
  // and so ends up at (11, 2, 3).
  GameObject& copy = w->Instantiate(root, Vector3{10, 0, 0}, Quaternion::identity());
  auto* copied = copy.GetComponent<Holder>();
  ASSERT_NE(copied, nullptr);
  GameObject& copiedChild = copy.transform().GetChild(0).gameObject();
  // Compared by address: a reference still pointing at the original child would have the same name
  // and values.
  EXPECT_EQ(copied->target.get(), &copiedChild);
  EXPECT_EQ(copied->counter.get(), copiedChild.GetComponent<Counter>());
  EXPECT_EQ(copied->counter->step, 5);
  EXPECT_EQ(copied->others[0].get(), &outside) << "references outside the copy stay";
  EXPECT_EQ(copied->others[1].get(), &copy);
  EXPECT_EQ(copied->settings.marker.get(), &copiedChild) << "records inside are remapped too";
  EXPECT_EQ(copied->speed, 9);
  EXPECT_TRUE(copiedChild.transform().position() == (Vector3{11, 2, 3}));
}

TEST_F(Objects, TransformHierarchy) {
  GameObject& parent = w->CreateGameObject("p");
  GameObject& child = w->CreateGameObject("c", &parent.transform());
  parent.transform().SetPosition(Vector3{0, 0, 5});
  parent.transform().SetRotation(Quaternion::Euler(0, 90, 0));
  child.transform().SetLocalPosition(Vector3{0, 0, 1});
  // Turned 90 degrees about y, the parent's forward is world +x.
  EXPECT_TRUE(child.transform().position() == (Vector3{1, 0, 5}));
  EXPECT_TRUE(parent.transform().forward() == Vector3::right());
  EXPECT_TRUE(parent.transform().InverseTransformPoint(Vector3{1, 0, 5}) == (Vector3{0, 0, 1}));

  // The version changes with the world placement, not just with the object's own local values, so
  // it can be used to notice that a parent has moved.
  const std::uint32_t before = child.transform().version();
  parent.transform().SetPosition(Vector3{0, 0, 6});
  EXPECT_NE(child.transform().version(), before) << "moving a parent moves the child";

  child.transform().SetParent(nullptr);  // keeps its place in the world
  // The parent had moved from z = 5 to 6, so the child stands at (1, 0, 6) when it is let go.
  EXPECT_TRUE(child.transform().position() == (Vector3{1, 0, 6}));
  // The target differs from the child's place only in z, so its forward must become +z, whatever
  // turn it took over from the parent.
  child.transform().LookAt(Vector3{1, 0, 10});
  EXPECT_TRUE(child.transform().forward() == Vector3::forward());
}

TEST_F(Objects, AWorldPlaceSetUnderScaledParentsIsWhereTheChildEndsUp) {
  // Scales the same on every axis are undone without a matrix inverse; others with one.
  struct Case {
    const char* what;
    Vector3 rootScale, parentScale;
  };
  const Case cases[] = {
      {"unscaled", {1, 1, 1}, {1, 1, 1}},
      {"uniformly scaled", {2, 2, 2}, {0.5f, 0.5f, 0.5f}},
      {"mirrored", {-1, -1, -1}, {3, 3, 3}},
      {"stretched", {1, 2, 3}, {1, 1, 1}},
      {"stretched below a uniform scale", {2, 2, 2}, {1, 0.5f, 4}},
  };
  const Vector3 target{3, -2, 7};
  const Quaternion turn = Quaternion::Euler(10, 70, -30);
  // Each pass builds its own three objects and keeps them by reference, so the repeated names do
  // not matter.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject& root = w->CreateGameObject("root");
    root.transform().SetPosition({1, 2, 3});
    root.transform().SetRotation(Quaternion::Euler(0, 45, 20));
    root.transform().SetLocalScale(c.rootScale);
    GameObject& parent = w->CreateGameObject("parent", &root.transform());
    parent.transform().SetLocalPosition({0, 1, -2});
    parent.transform().SetLocalRotation(Quaternion::Euler(30, 0, 0));
    parent.transform().SetLocalScale(c.parentScale);
    GameObject& child = w->CreateGameObject("child", &parent.transform());
    // The target is a world position and turn; the local values have to undo both the parent's and
    // the root's placement.
    child.transform().SetPositionAndRotation(target, turn);
    EXPECT_LT(Vector3::Distance(child.transform().position(), target), 1e-4f);
    EXPECT_LT(Quaternion::Angle(child.transform().rotation(), turn), 0.01f);
    const Vector3 local{0.3f, -1.2f, 2};
    // A separate check of the parent alone: a point sent out to the world and back must return to
    // where it began.
    const Vector3 back =
        parent.transform().InverseTransformPoint(parent.transform().TransformPoint(local));
    EXPECT_LT(Vector3::Distance(back, local), 1e-4f);
  }
}

TEST_F(Objects, SceneLoadKeepsObjectsMarkedToStay) {
  // Gives the scenes their build indices: 0 is a.json and 1 is b.json.
  w.assets.Write("build.json", R"({"scenes": ["a.json", "b.json"]})");
  w.assets.Write(
      "a.json",
      R"({"objects": [{"name": "Keeper", "components": [{"type": "Recorder", "label": "keep"}]},
                                          {"name": "Leaver", "components": [{"type": "Recorder", "label": "leave"}]}]})");
  w.assets.Write(
      "b.json",
      R"({"objects": [{"name": "New", "components": [{"type": "Recorder", "label": "new"}]}]})");
  int loadedCount = 0;
  std::string loadedName;
  // Added before the first load, so that load is counted too and the count already stands at 1
  // when the second is asked for.
  w->sceneLoaded.Add([&](Scene& s) {
    ++loadedCount;
    loadedName = s.name();
  });
  w->LoadSceneNow(0);
  GameObject* keeper = w->Find("Keeper");
  ASSERT_NE(keeper, nullptr);
  w->DontDestroyOnLoad(*keeper);
  // A Ref turns false once its object is destroyed, while a plain pointer could not be tested
  // after the load.
  const Ref<GameObject> leaver(w->Find("Leaver"));
  // Drops what the first load reported, so the callbacks found below come from the change of
  // scene.
  Journal().clear();

  // Unlike LoadSceneNow this only asks for the load; the old scene stays whole until the next
  // Frame.
  w->LoadScene(1);
  EXPECT_EQ(loadedCount, 1) << "the load completes on a later frame";
  EXPECT_TRUE(leaver);
  w->Frame(0.01f);
  EXPECT_EQ(loadedCount, 2);
  // b.json gives no name, so the scene takes that of its file.
  EXPECT_EQ(loadedName, "b");
  EXPECT_FALSE(leaver);
  EXPECT_NE(w->Find("Keeper"), nullptr);
  EXPECT_NE(w->Find("New"), nullptr);
  EXPECT_EQ(w->activeScene().buildIndex(), 1);
  const auto& j = Journal();
  EXPECT_NE(std::find(j.begin(), j.end(), "leave.OnDestroy"), j.end());
  EXPECT_EQ(std::find(j.begin(), j.end(), "keep.OnDestroy"), j.end());
}

TEST_F(Objects, PrefabInstancesInScenesAndReferencesByPath) {
  // The path to the eye starts with the prefab's own root name. The instance below is called U1,
  // and the reference must still find the eye inside it.
  w.assets.Write(
      "prefabs/unit.json",
      R"({"name": "Unit", "components": [{"type": "Holder", "target": "Unit/Eye", "speed": 3}],
                                         "children": [{"name": "Eye", "components": [{"type": "Counter", "step": 2}]}]})");
  // A reference is the path of an object. For a field that holds a component, as "counter" does,
  // the component is looked up on that object: "U1/Eye" gives the eye's Counter.
  w.assets.Write("s.json", R"({"objects": [
    {"prefab": "prefabs/unit.json", "name": "U1", "transform": {"position": [1, 2, 3]},
     "components": [{"type": "Holder", "speed": 7, "counter": "U1/Eye", "tint": "#FF000080"}]},
    {"name": "Plain", "layer": "Water", "tag": "Marker", "active": false,
     "transform": {"rotation": [0, 90, 0], "scale": [2, 2, 2]},
     "components": [{"type": "Holder", "target": "U1", "others": ["U1/Eye", null],
                     "settings": {"level": 4, "marker": "Plain"}, "enabled": false}]}
  ]})");
  w->LoadSceneNow("s.json");
  GameObject* unit = w->Find("U1");
  ASSERT_NE(unit, nullptr);
  auto* holder = unit->GetComponent<Holder>();
  // Only the fields listed in the scene are replaced: speed goes from 3 to 7, while target keeps
  // the prefab's value.
  EXPECT_EQ(holder->speed, 7) << "an instance's component entry overrides the prefab's";
  EXPECT_EQ(holder->target->name(), "Eye") << "the prefab's own reference points into the copy";
  EXPECT_EQ(holder->counter->step, 2);
  // The last two hex digits are the alpha: 80 is 128 of 255.
  EXPECT_FLOAT_EQ(holder->tint.a, 128.0f / 255.0f);
  EXPECT_TRUE(unit->transform().position() == (Vector3{1, 2, 3}));

  const Scene& scene = w->activeScene();
  GameObject* plain = scene.FindRoot("Plain");
  ASSERT_NE(plain, nullptr);
  EXPECT_FALSE(plain->activeSelf());
  EXPECT_EQ(plain->layer(), w->layers().NameToLayer("Water"));
  EXPECT_TRUE(plain->CompareTag("Marker"));
  auto* other = plain->GetComponent<Holder>();
  EXPECT_FALSE(other->enabled());
  EXPECT_EQ(other->target.get(), unit);
  // A null in a list keeps its place as an empty reference, so the size stays 2.
  EXPECT_EQ(other->others.size(), 2u);
  EXPECT_EQ(other->others[1].get(), nullptr);
  EXPECT_EQ(other->settings.level, 4);
  EXPECT_EQ(other->settings.marker.get(), plain);
  EXPECT_TRUE(plain->transform().lossyScale() == (Vector3{2, 2, 2}));
}

// One broken scene file and the pieces of text that its error must contain, all of them.
struct BrokenCase {
  const char* name;
  const char* text;
  std::vector<std::string> mentions;
};

class BrokenFiles : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenFiles, StopLoadingWithOneErrorThatSaysWhereAndWhat) {
  TestWorld w;
  RegisterTestTypes(*w);
  w.assets.Write("prefabs/ok.json", R"({"name": "Ok"})");
  w.assets.Write("bad.json", GetParam().text);
  // Stands in the scene that is open before the load. Finding it afterwards shows that a failed
  // load did not take the old scene down first.
  w->CreateGameObject("Before");
  try {
    w->LoadSceneNow("bad.json");
    FAIL() << "loaded a broken file";
  } catch (const LoadError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("bad.json"), std::string::npos) << message;
    for (const auto& m : GetParam().mentions)
      EXPECT_NE(message.find(m), std::string::npos) << message;
  }
  EXPECT_NE(w->Find("Before"), nullptr) << "the scene that was loaded stays";
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, BrokenFiles,
    ::testing::Values(
        BrokenCase{"BrokenJson", "{\"objects\": [\n  {\"name\": \"A\",,}\n]}", {"line 2"}},
        BrokenCase{
            "UnknownComponent",
            R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}]})",
            {"'A/B'", "'Nope'", "unknown component"}},
        BrokenCase{
            "WrongFieldType",
            R"({"objects": [{"name": "A", "components": [{"type": "Counter", "step": "two"}]}]})",
            {"'A'", "'Counter'", "'step'", "whole number", "string"}},
        BrokenCase{
            "FractionForAWholeNumber",
            R"({"objects": [{"name": "A", "components": [{"type": "Counter", "step": 1.5}]}]})",
            {"'step'", "whole number"}},
        BrokenCase{
            "WrongTypeInsideARecord",
            R"({"objects": [{"name": "A", "components": [{"type": "Holder", "settings": {"level": true}}]}]})",
            {"'settings'", "level", "whole number"}},
        BrokenCase{
            "UnknownField",
            R"({"objects": [{"name": "A", "components": [{"type": "Counter", "stepp": 1}]}]})",
            {"'stepp'", "step"}},
        BrokenCase{
            "DanglingReference",
            R"({"objects": [{"name": "A", "components": [{"type": "Holder", "target": "A/Missing"}]}]})",
            {"'Holder'", "'target'", "A/Missing"}},
        BrokenCase{
            "ReferenceToMissingComponent",
            R"({"objects": [{"name": "A", "components": [{"type": "Holder", "counter": "A"}]}]})",
            {"'counter'", "Counter"}},
        BrokenCase{"MissingPrefab",
                   R"({"objects": [{"prefab": "prefabs/none.json", "name": "P"}]})",
                   {"'P'", "prefabs/none.json"}},
        BrokenCase{
            "UnknownLayer", R"({"objects": [{"name": "A", "layer": "Lava"}]})", {"'A'", "Lava"}},
        BrokenCase{"BadVector",
                   R"({"objects": [{"name": "A", "transform": {"position": [1, 2]}}]})",
                   {"'Transform'", "'position'", "3 numbers"}},
        BrokenCase{"NoObjects", R"({"name": "x"})", {"objects"}},
        BrokenCase{"NumberTooLarge",
                   R"({"objects": [{"name": "A", "transform": {"position": [1e999, 0, 0]}}]})",
                   {"malformed JSON", "overflow"}}),
    [](const auto& tc) { return std::string(tc.param.name); });

}  // namespace

namespace {

// `levels` objects each the only child of the one before, as one prefab object.
std::string NestedObjects(int levels) {
  // Puts an unnamed empty object inside the named ones, so the result is levels + 1 deep: for 2 it
  // is N, N and {}. Built with loops, so a great depth uses no stack here.
  std::string text;
  for (int i = 0; i < levels; ++i)
    text += R"({"name": "N", "children": [)";
  text += "{}";
  for (int i = 0; i < levels; ++i)
    text += "]}";
  return text;
}

TEST(HostileFiles, StopWithTheUsualErrorAndQuoteLittleOfWhatIsWrong) {
  TestWorld w;
  RegisterTestTypes(*w);
  // The same depth again behind a prefab, to show that the limit also holds for objects that come
  // in through another file.
  w.assets.Write("prefabs/deep.json", NestedObjects(18000));
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> mentions;
  };
  // 1e39 fits a double but not a float, whose largest value is about 3.4e38, so it passes the JSON
  // parser and is refused when the field is read. 10 << 20 is 10,485,760 characters; the count in
  // the error is 2 higher because it includes the quotes.
  const Case cases[] = {
      {"children 18,000 deep",
       R"({"objects": [)" + NestedObjects(18000) + "]}",
       {"nest deeper than 256", "object 'N/N/N/N"}},
      {"a prefab that deep",
       R"({"objects": [{"name": "P", "prefab": "prefabs/deep.json"}]})",
       {"prefabs/deep.json", "nest deeper than 256"}},
      {"a float beyond a float's range",
       R"({"objects": [{"name": "A", "transform": {"position": [1e39, 0, 0]}}]})",
       {"'position'", "1e+39", "beyond the range of a float"}},
      {"a 10 MB string for a number",
       R"({"objects": [{"name": "A", "components": [{"type": "Counter", "step": ")" +
           std::string(10 << 20, 'x') + R"("}]}]})",
       {"'step'", "xxxxxxxx... (10485762 characters)"}},
      {"a 10 MB string cut short",
       R"({"objects": [{"name": ")" + std::string(10 << 20, 'x'),
       {"malformed JSON", "characters)"}},
      {"a 10 MB component type",
       R"({"objects": [{"name": "A", "components": [{"type": ")" + std::string(10 << 20, 'x') +
           R"("}]}]})",
       {"unknown component type", "characters)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    w.assets.Write("hostile.json", c.text);
    try {
      w->LoadSceneNow("hostile.json");
      ADD_FAILURE() << "loaded";
    } catch (const LoadError& e) {
      const std::string message = e.what();
      // Cut to 300 characters, so that a failing check does not print megabytes.
      EXPECT_NE(message.find("hostile.json"), std::string::npos) << message.substr(0, 300);
      for (const auto& m : c.mentions)
        EXPECT_NE(message.find(m), std::string::npos) << message.substr(0, 300);
      // The inputs run to 10 MB, so an error that quoted them in full would fail here.
      EXPECT_LT(message.size(), 4000u);
    }
  }
}

TEST(HostileFiles, ChildrenAsDeepAsAllowedLoadAndGo) {
  TestWorld w;
  RegisterTestTypes(*w);
  w.assets.Write("deep.json",
                 R"({"objects": [)" + NestedObjects(SceneLoader::kMaxDepth - 1) + "]}");
  w->LoadSceneNow("deep.json");
  const Transform* t = &w->activeScene().FindRoot("N")->transform();
  // The root counts as the first level; the loop adds one for each step down to the object without
  // children.
  int levels = 1;
  for (; t->childCount() > 0; t = &t->GetChild(0))
    ++levels;
  EXPECT_EQ(levels, SceneLoader::kMaxDepth);
  w.Reset();
}

// Subsystems found by type: a base finds the first that derives from it, and an answer given
// before a subsystem is added (none, or the earlier one) does not outlive the addition.
struct Service : Subsystem {};
// Derives from Service, so a lookup of either type has to find it.
struct Audio : Service {};
struct Radio : Subsystem {};

TEST(Subsystems, LookupByTypeFollowsWhatIsAdded) {
  TestWorld w;
  // Asked before anything is added, so that a remembered "none" would be caught when the same
  // questions are repeated below.
  EXPECT_EQ(w->GetSubsystem<Radio>(), nullptr);
  EXPECT_EQ(w->GetSubsystem<Service>(), nullptr);
  Audio& audio = w->AddSubsystem<Audio>();
  EXPECT_EQ(w->GetSubsystem<Service>(), &audio);
  EXPECT_EQ(w->GetSubsystem<Audio>(), &audio);
  // Adding Audio must not make it the answer for a type it does not derive from.
  EXPECT_EQ(w->GetSubsystem<Radio>(), nullptr);
  Radio& radio = w->AddSubsystem<Radio>();
  // An exact Service, added after Audio. The lookup goes by the order of adding and not by the
  // closest type, so Audio remains the answer.
  w->AddSubsystem<Service>();
  EXPECT_EQ(w->GetSubsystem<Radio>(), &radio);
  EXPECT_EQ(w->GetSubsystem<Service>(), &audio);  // still the first added
}

}  // namespace
