/*
 * Checks what a playing clip does to the scene: moving, turning, scaling and fading parts,
 * switching objects on and off, and raising events. The fixture writes a clip, a controller and a
 * scene that refer to each other by path, so loading the scene gives a rig that is ready to play.
 * Other tests write a clip of their own and put it on a bare rig. Expected values follow from the
 * keys and the time played, in frames of 0.125 s.
 */
#include "AnimationTestKit.h"
#include "tests/engine/math/Near.h"

using namespace engine;

namespace {

// Curve paths start at the animator's object, and an empty path means that object itself. The
// scene has no Arm/Missing, so that curve finds no target, and the others must play regardless.
class ClipTest : public AnimationWorld {
 protected:
  ClipTest() {
    // One second of a rigid-part rig: the arm rises 2 m, its muzzle flash shows from 0.5 s to
    // 0.75 s, the arm turns a full circle about y and its sight fades out; a shot at 0.5 s.
    w.assets.Write("anim/raise.json", R"({"length": 1, "curves": [
      {"path": "Arm", "property": "localPosition",
       "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 2, 0]}]},
      {"path": "Arm/Flash", "property": "active",
       "keys": [{"time": 0, "value": false}, {"time": 0.5, "value": true}, {"time": 0.75, "value": false}]},
      {"path": "Arm", "property": "localEulerAngles",
       "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 360, 0]}]},
      {"path": "Arm", "property": "alpha", "keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0}]},
      {"path": "Arm/Missing", "property": "localScale", "keys": [{"time": 0, "value": [2, 2, 2]}]}
    ], "events": [{"time": 0.5, "function": "Shot", "int": 3}]})");
    w.assets.Write("anim/rig.json",
                   R"({"layers": [{"states": [{"name": "Raise", "clip": "anim/raise.json"}]}]})");
    w.assets.Write("scenes/rig.json", R"({"objects": [{"name": "Rig",
      "components": [{"type": "Animator", "_controller": "anim/rig.json"}],
      "children": [{"name": "Arm", "transform": {"position": [0, 0, 1]},
                    "components": [{"type": "ColorProbe", "color": [1, 0, 0, 1]}],
                    "children": [{"name": "Flash"}]}]}]})");
  }
};

TEST_F(ClipTest, ClipMovesAChildAndTogglesItsActiveFlagOverFrames) {
  w->LoadSceneNow("scenes/rig.json");
  GameObject& rig = *w->Find("Rig");
  Transform& arm = *rig.transform().Find("Arm");
  GameObject& flash = arm.Find("Flash")->gameObject();
  auto& animator = *rig.GetComponent<Animator>();
  std::vector<int> shots;
  animator.onAnimationEvent.Add([&](const AnimationEvent& e) { shots.push_back(e.intParameter); });

  struct Step {
    int frames;  // of 0.125 s, from the previous step
    float y;
    bool flashOn;
    float yaw, alpha;
  };
  // At time t the arm is at y = 2t, turned by 360t degrees, with alpha 1 - t: at 0.5 s that is 1,
  // 180 and 0.5. The flag does not blend but holds from one key to the next, on at 0.5 s and off
  // at 0.75 s. The last row lies past the end, where the final values stay.
  const Step steps[] = {
      {1, 0.25f, false, 45, 0.875f}, {1, 0.5f, false, 90, 0.75f}, {2, 1.0f, true, 180, 0.5f},
      {2, 1.5f, false, 270, 0.25f},  {2, 2.0f, false, 0, 0},      {4, 2.0f, false, 0, 0},
  };
  float t = 0;
  for (const Step& s : steps) {
    Frames(s.frames);
    t += s.frames * kStep;
    // The scene puts the arm at z = 1, but the curve writes the whole vector, so z becomes 0.
    EXPECT_TRUE(Near(arm.localPosition(), Vector3{0, s.y, 0})) << "at " << t;
    EXPECT_EQ(flash.activeSelf(), s.flashOn) << "at " << t;
    // The keys' 0 and 360 degrees are the same rotation. The turn comes out only if the angles are
    // blended before they become a quaternion.
    EXPECT_TRUE(SameRotation(arm.localRotation(), Quaternion::Euler(0, s.yaw, 0), 0.05f))
        << "at " << t;
    EXPECT_NEAR(arm.GetComponent<ColorProbe>()->color.a, s.alpha, 1e-5f) << "at " << t;
  }
  EXPECT_EQ(arm.GetComponent<ColorProbe>()->color.r, 1) << "alpha leaves the colour alone";
  EXPECT_EQ(shots, (std::vector<int>{3})) << "a clip that does not loop raises its event once";
}

TEST_F(ClipTest, CopiesOfARigAnimateTheirOwnParts) {
  w->LoadSceneNow("scenes/rig.json");
  GameObject& rig = *w->Find("Rig");
  GameObject& copy = w->Instantiate(rig);
  copy.GetComponent<Animator>()->Play("Raise", 0, 0.5f);
  // The original reaches 0.125 s and y = 0.25. The copy goes on from half-way to 0.625 s and y =
  // 1.25.
  Frames(1);
  EXPECT_NEAR(rig.transform().Find("Arm")->localPosition().y, 0.25f, 1e-5f);
  EXPECT_NEAR(copy.transform().Find("Arm")->localPosition().y, 1.25f, 1e-5f);
  EXPECT_EQ(system().animatorCount(), 2u);
}

TEST_F(ClipTest, AnimatorThatSwitchesItsOwnObjectOffStopsCleanly) {
  w.assets.Write("anim/vanish.json", R"({"length": 1, "curves": [{"path": "", "property": "active",
    "keys": [{"time": 0, "value": true}, {"time": 0.25, "value": false}]}]})");
  w.assets.Write("anim/vanishing.json",
                 R"({"layers": [{"states": [{"name": "Go", "clip": "anim/vanish.json"}]}]})");
  // Both rigs reach the key at 0.25 s in the same frame. Whichever is posed first drops out of the
  // system while the other still has to be posed.
  Animator& first = Rig("anim/vanishing.json", "First");
  Animator& second = Rig("anim/vanishing.json", "Second");
  Frames(2);
  EXPECT_FALSE(first.gameObject().activeSelf());
  EXPECT_FALSE(second.gameObject().activeSelf());
  EXPECT_EQ(system().animatorCount(), 0u);
  Frames(2);  // nothing left to evaluate
}

TEST_F(ClipTest, LoopingClipWrapsAndRaisesItsEventEveryLoop) {
  w.assets.Write("anim/bob.json", R"({"length": 1, "loop": true, "curves": [{"path": "",
    "property": "localScale", "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 1, "value": [3, 3, 3]}]}],
    "events": [{"time": 0, "function": "Step"}, {"time": 0.5, "function": "Step"}]})");
  w.assets.Write("anim/bobbing.json",
                 R"({"layers": [{"states": [{"name": "Bob", "clip": "anim/bob.json"}]}]})");
  Animator& a = Rig("anim/bobbing.json");
  int steps = 0;
  // The handler is added after the animator has entered its state, yet the event at time 0 is
  // counted, so it is raised by the first frame.
  a.onAnimationEvent.Add([&](const AnimationEvent&) { ++steps; });
  Frames(10);  // 1.25 s: events at 0, 0.5, 1.0 (the next loop's 0)
  // A quarter into the second loop the scale is 1 + 0.25 * 2 = 1.5. The normalised time does not
  // wrap with the pose but keeps counting loops.
  EXPECT_NEAR(a.transform().localScale().x, 1.5f, 1e-5f);
  EXPECT_EQ(steps, 3);
  EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.25f);
}

}  // namespace
