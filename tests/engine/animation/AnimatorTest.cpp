/*
 * Runs animator controllers written as JSON on a headless world and checks which state plays,
 * where the clips put an object and what the state behaviours record. A test writes its assets
 * first, builds a rig, sets parameters or calls Play, and then advances frames of 0.125 s before
 * reading the result. Clips move localPosition by known amounts, so a coordinate tells the blend
 * weight, the layer weight or the time of the last pose. The culling tests also place a viewpoint
 * by hand, since no renderer is installed to publish one.
 */
#include <cmath>
#include <functional>

#include "AnimationTestKit.h"

using namespace engine;

namespace {

// A soldier-like controller: locomotion on a float, aiming on a bool, gears on an int, a hit
// reaction on a trigger from any state, and timed states that leave at their end.
constexpr const char* kSoldier = R"({
  "parameters": [
    {"name": "Running", "type": "float"},
    {"name": "Aim", "type": "bool"},
    {"name": "Gear", "type": "int"},
    {"name": "Hit", "type": "trigger"},
    {"name": "Rate", "type": "float", "default": 1}
  ],
  "layers": [{
    "name": "Base Layer", "entry": "Idle",
    "states": [
      {"name": "Idle", "clip": "anim/one.json", "loop": true,
       "behaviours": [{"class": "JournalBehaviour", "fields": {"label": "idle"}}]},
      {"name": "Run", "clip": "anim/one.json", "loop": true},
      {"name": "Aim"}, {"name": "Gear2"}, {"name": "GearHigh"}, {"name": "GearLow"},
      {"name": "Hit", "clip": "anim/half.json",
       "behaviours": [{"class": "JournalBehaviour", "fields": {"label": "hit"}}]},
      {"name": "Fire", "clip": "anim/half.json", "speedParameter": "Rate"}
    ],
    "transitions": [
      {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Running", "mode": "greater", "threshold": 0.5}]},
      {"from": "Run", "to": "Idle", "conditions": [{"parameter": "Running", "mode": "less", "threshold": 0.5}]},
      {"from": "Idle", "to": "Aim", "conditions": [{"parameter": "Aim", "mode": "true"}]},
      {"from": "Aim", "to": "Idle", "conditions": [{"parameter": "Aim", "mode": "false"}]},
      {"from": "Idle", "to": "Gear2", "conditions": [{"parameter": "Gear", "mode": "equals", "threshold": 2}]},
      {"from": "Idle", "to": "GearHigh", "conditions": [{"parameter": "Gear", "mode": "greater", "threshold": 5}]},
      {"from": "Idle", "to": "GearLow", "conditions": [{"parameter": "Gear", "mode": "less", "threshold": 0}]},
      {"from": "Any State", "to": "Hit", "conditions": [{"parameter": "Hit"}]},
      {"from": "Hit", "to": "Idle", "hasExitTime": true, "exitTime": 1},
      {"from": "Fire", "to": "Idle", "hasExitTime": true, "exitTime": 1}
    ]
  }]
})";

class AnimatorTest : public AnimationWorld {
 protected:
  // The clips must be on disk before a controller that names them is loaded by Rig. One lasts 1 s,
  // or 8 frames, and the other 0.5 s, or 4 frames; the frame counts in the tests follow from these
  // lengths.
  AnimatorTest() {
    w.assets.Write("anim/one.json",
                   R"({"length": 1, "curves": [{"path": "", "property": "localPosition",
                       "keys": [{"time": 0, "value": [0, 0, 0]}]}]})");
    w.assets.Write("anim/half.json", R"({"length": 0.5})");
    w.assets.Write("anim/soldier.json", kSoldier);
  }

  static std::string State(const Animator& a, int layer = 0) {
    return std::string(a.GetCurrentAnimatorStateInfo(layer).name());
  }

  // A walk that moves its object one step along x each frame, and a trigger to stop it.
  void WriteRamp() {
    // The slope is 1 unit a second, so each posed frame adds 0.125 to x and a skipped pose leaves
    // x unchanged. The clip does not loop and lasts 64 frames, which bounds the culling test: its
    // 1 + 4 * kUnseenPoseInterval frames must fit, so the interval can be at most 15.
    w.assets.Write("anim/ramp.json", R"({"length": 8, "curves": [{"path": "",
      "property": "localPosition", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 8, "value": [8, 0, 0]}]}]})");
    // No entry state is named; the tests count on Walk, the first in the list, being the one that
    // starts.
    w.assets.Write("anim/walk.json", R"({
      "parameters": [{"name": "Go", "type": "trigger"}],
      "layers": [{"states": [{"name": "Walk", "clip": "anim/ramp.json"}, {"name": "Stop"}],
        "transitions": [{"from": "Walk", "to": "Stop", "conditions": [{"parameter": "Go"}]}]}]})");
  }

  // Where the player looks from, as the renderer publishes it from the main camera.
  void LookFrom(Vector3 position, Vector3 forward, float fieldOfView = 60) {
    Viewpoint& view = w->viewpoint();
    view.valid = true;
    view.position = position;
    view.forward = forward;
    // The angle is halved and turned into radians: 60 degrees gives tan 30, about 0.577, and 20
    // degrees gives tan 10, about 0.176.
    view.tanHalfFieldOfView = std::tan(fieldOfView * 0.5f * 3.14159265f / 180);
  }
};

TEST_F(AnimatorTest, TransitionsFollowTheirConditions) {
  struct Case {
    const char* what;
    std::function<void(Animator&)> set;
    const char* expected;
  };
  // The rows sit at or around the limits in kSoldier. Running at exactly 0.5 is not greater than
  // 0.5, so it stays in Idle, and Gear 3 is neither equal to 2, above 5 nor below 0. Setting a
  // float parameter through SetBool, or a name the file lacks, must leave the state alone.
  const Case cases[] = {
      {"float above its threshold", [](Animator& a) { a.SetFloat("Running", 1); }, "Run"},
      {"float not above it", [](Animator& a) { a.SetFloat("Running", 0.5f); }, "Idle"},
      {"bool true", [](Animator& a) { a.SetBool("Aim", true); }, "Aim"},
      {"int equal", [](Animator& a) { a.SetInteger("Gear", 2); }, "Gear2"},
      {"int greater", [](Animator& a) { a.SetInteger("Gear", 6); }, "GearHigh"},
      {"int less", [](Animator& a) { a.SetInteger("Gear", -1); }, "GearLow"},
      {"int matching none", [](Animator& a) { a.SetInteger("Gear", 3); }, "Idle"},
      {"a parameter of another type", [](Animator& a) { a.SetBool("Running", true); }, "Idle"},
      {"an unknown parameter", [](Animator& a) { a.SetFloat("Nope", 9); }, "Idle"},
  };
  for (const Case& c : cases) {
    // A new rig for each row starts in Idle with default parameters, so no row inherits a value
    // from the one before.
    Animator& a = Rig("anim/soldier.json");
    c.set(a);
    Frames(1);
    EXPECT_EQ(State(a), c.expected) << c.what;
  }

  // And back again when the condition turns: the reverse transitions test less and false.
  Animator& a = Rig("anim/soldier.json");
  a.SetFloat("Running", 1);
  Frames(1);
  a.SetFloat("Running", 0);
  Frames(1);
  EXPECT_EQ(State(a), "Idle");
  a.SetBool("Aim", true);
  Frames(1);
  a.SetBool("Aim", false);
  Frames(1);
  EXPECT_EQ(State(a), "Idle");
  EXPECT_FLOAT_EQ(a.GetFloat("Rate"), 1) << "the file's default";
}

TEST_F(AnimatorTest, TriggerFromAnyStateIsConsumedOnce) {
  Animator& a = Rig("anim/soldier.json");
  // Leaves the entry state first, so that the hit below has to come from the Any State transition
  // while Run is playing.
  a.SetFloat("Running", 1);
  Frames(1);
  ASSERT_EQ(State(a), "Run");

  a.SetTrigger("Hit");
  EXPECT_TRUE(a.GetBool("Hit"));
  Frames(1);
  EXPECT_EQ(State(a), "Hit") << "Any State reaches from Run";
  EXPECT_FALSE(a.GetBool("Hit")) << "the transition spent the trigger";

  // Running must drop before Hit ends; otherwise Idle would pass straight on to Run and the checks
  // for Idle would fail.
  a.SetFloat("Running", 0);
  Frames(4);  // 0.5 s: the end of Hit, which leaves by exit time
  EXPECT_EQ(State(a), "Idle");
  Frames(4);
  EXPECT_EQ(State(a), "Idle") << "a spent trigger does not fire again";

  // A trigger waits until a transition uses it; a reset one never fires.
  a.SetTrigger("Hit");
  // No frame runs between setting and resetting, so no transition has had a chance to spend the
  // trigger.
  a.ResetTrigger("Hit");
  Frames(1);
  EXPECT_EQ(State(a), "Idle");
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheNormalisedTime) {
  // Fire lasts 0.5 s at its own speed; animator speed and the speed parameter both scale it.
  struct Case {
    float animatorSpeed, rate;
    int framesInFire;  // frames of 0.125 s after which Fire is still playing
  };
  // Fire needs 0.5 s of its own time, and a frame gives 0.125 s times both speeds. At 1 and 1 that
  // is 4 frames, with either one doubled it is 2, and at half speed 8. Each row names one frame
  // fewer, so the loop checks both sides of the exit.
  for (const Case c : {Case{1, 1, 3}, Case{2, 1, 1}, Case{1, 2, 1}, Case{0.5f, 1, 7}}) {
    Animator& a = Rig("anim/soldier.json");
    a.speed = c.animatorSpeed;
    a.SetFloat("Rate", c.rate);
    // No transition in the controller leads to Fire, so Play is the only way in.
    a.Play("Fire", 0, 0);
    Frames(c.framesInFire);
    EXPECT_EQ(State(a), "Fire") << c.animatorSpeed << " " << c.rate;
    Frames(1);
    EXPECT_EQ(State(a), "Idle") << c.animatorSpeed << " " << c.rate;
  }
}

// The exit point lies at 0.5 s, 1.5 s and so on. A condition counts only on a frame that reaches
// one of these points, not at any time after it, so Go set at 0.625 s has to wait until 1.5 s.
TEST_F(AnimatorTest, LoopingStateOffersItsExitPointOncePerLoop) {
  w.assets.Write("anim/loop.json", R"({
    "parameters": [{"name": "Go", "type": "bool"}],
    "layers": [{"states": [{"name": "Loop", "clip": "anim/one.json", "loop": true}, {"name": "Out"}],
      "transitions": [{"from": "Loop", "to": "Out", "hasExitTime": true, "exitTime": 0.5,
                       "conditions": [{"parameter": "Go", "mode": "true"}]}]}]})");
  Animator& a = Rig("anim/loop.json");
  Frames(5);  // 0.625 s: past this loop's exit point
  a.SetBool("Go", true);
  Frames(6);  // up to 1.375 s
  EXPECT_EQ(State(a), "Loop") << "the condition came true after the exit point";
  Frames(1);  // 1.5 s: the next loop's exit point
  EXPECT_EQ(State(a), "Out");
}

TEST_F(AnimatorTest, CrossFadeBlendsForItsDuration) {
  // The two clips hold x still at 0 and at 1, so during the fade x is itself the weight of B.
  w.assets.Write("anim/x0.json", R"({"length": 1, "loop": true, "curves": [{"path": "",
    "property": "localPosition", "keys": [{"time": 0, "value": [0, 0, 0]}]}]})");
  w.assets.Write("anim/x1.json", R"({"length": 1, "loop": true, "curves": [{"path": "",
    "property": "localPosition", "keys": [{"time": 0, "value": [1, 0, 0]}]}]})");
  w.assets.Write("anim/fade.json", R"({
    "parameters": [{"name": "Go", "type": "trigger"}],
    "layers": [{"states": [
        {"name": "A", "clip": "anim/x0.json", "behaviours": [{"class": "JournalBehaviour", "fields": {"label": "a"}}]},
        {"name": "B", "clip": "anim/x1.json", "behaviours": [{"class": "JournalBehaviour", "fields": {"label": "b"}}]}],
      "transitions": [{"from": "A", "to": "B", "duration": 0.25, "conditions": [{"parameter": "Go"}]}]}]})");
  Animator& a = Rig("anim/fade.json");
  auto& journal = *a.GetComponent<Journal>();
  a.SetTrigger("Go");
  // The fade begins on this frame with weight 0, which is why x is still 0. The next frame adds
  // 0.125 of 0.25 s and gives 0.5, and the third completes it.
  Frames(1);
  EXPECT_TRUE(a.IsInTransition(0));
  EXPECT_TRUE(a.GetNextAnimatorStateInfo(0).IsName("B"));
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("A")) << "A plays until the fade ends";
  EXPECT_EQ(journal.lines.back(), "b enter B #1") << "the target is entered as the fade begins";
  EXPECT_FLOAT_EQ(a.transform().localPosition().x, 0);

  Frames(1);
  EXPECT_NEAR(a.transform().localPosition().x, 0.5f, 1e-5f) << "half-way through 0.25 s";
  Frames(1);
  EXPECT_FALSE(a.IsInTransition(0));
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("B"));
  EXPECT_FLOAT_EQ(a.transform().localPosition().x, 1);
  EXPECT_EQ(journal.lines.back(), "a exit A #2") << "the source is left as the fade ends";
}

TEST_F(AnimatorTest, LayerWeightDecidesHowMuchAnUpperLayerOverrides) {
  w.assets.Write("anim/base.json", R"({"length": 1, "curves": [{"path": "Slide",
    "property": "localPosition", "keys": [{"time": 0, "value": [1, 0, 0]}]}]})");
  w.assets.Write("anim/locked.json", R"({"length": 1, "curves": [{"path": "Slide",
    "property": "localPosition", "keys": [{"time": 0, "value": [5, 0, 0]}]}]})");
  // The upper layer enters Locked, which is not its first state, and the file gives it weight 0,
  // so it shows nothing until a test raises the weight.
  w.assets.Write("anim/pistol.json", R"({
    "layers": [
      {"name": "Base Layer", "states": [{"name": "Idle", "clip": "anim/base.json"}]},
      {"name": "Slider", "weight": 0, "states": [{"name": "Empty"}, {"name": "Locked", "clip": "anim/locked.json"}], "entry": "Locked"}
    ]})");
  struct Case {
    float weight, x;
  };
  // The base clip holds x at 1 and the upper one at 5, so weight 0.5 gives 1 + 0.5 * (5 - 1) = 3.
  // Weight 7 is clamped to 1 and gives 5, and GetLayerWeight returns the clamped value.
  for (const Case c : {Case{0, 1}, Case{1, 5}, Case{0.5f, 3}, Case{7, 5}}) {
    Animator& a = Rig("anim/pistol.json");
    GameObject& slide = w->CreateGameObject("Slide", &a.transform());
    a.SetController(a.controller());  // bind again, now that the part exists
    a.SetLayerWeight(1, c.weight);
    Frames(1);
    EXPECT_FLOAT_EQ(slide.transform().localPosition().x, c.x) << "weight " << c.weight;
    EXPECT_FLOAT_EQ(a.GetLayerWeight(1), std::min(c.weight, 1.0f));
  }

  // An additive layer adds how far its clip has moved from its first key, times its weight.
  w.assets.Write("anim/kick.json", R"({"length": 1, "curves": [{"path": "Slide",
    "property": "localPosition", "keys": [{"time": 0, "value": [9, 9, 0]}, {"time": 1, "value": [9, 17, 0]}]}]})");
  w.assets.Write("anim/recoil.json", R"({
    "layers": [
      {"states": [{"name": "Idle", "clip": "anim/base.json"}]},
      {"name": "Recoil", "blending": "additive", "weight": 0.5, "states": [{"name": "Kick", "clip": "anim/kick.json"}]}
    ]})");
  {
    Animator& a = Rig("anim/recoil.json");
    GameObject& slide = w->CreateGameObject("Slide", &a.transform());
    a.SetController(a.controller());
    // The kick's x stays at 9 from its first key on, so it adds nothing and the base layer's 1
    // remains. Its y goes from 9 to 11, a move of 2, and weight 0.5 leaves 1.
    Frames(2);  // 0.25 s into the kick: 2 m up, half of it counts
    EXPECT_FLOAT_EQ(slide.transform().localPosition().x, 1);
    EXPECT_FLOAT_EQ(slide.transform().localPosition().y, 1);
  }

  Animator& a = Rig("anim/pistol.json");
  EXPECT_EQ(a.GetLayerIndex("Slider"), 1);
  EXPECT_FLOAT_EQ(a.GetLayerWeight(1), 0) << "the file's weight";
  a.SetLayerWeight(0, 0);
  EXPECT_FLOAT_EQ(a.GetLayerWeight(0), 1) << "the base layer always counts fully";
  a.SetLayerWeight(1, 1);
  a.Play("Empty", 1, 0);
  Frames(1);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(1).IsName("Slider.Empty"));
}

TEST_F(AnimatorTest, PlayStartsAStateAtOnce) {
  Animator& a = Rig("anim/soldier.json");
  // The start offset is a share of the clip and not seconds: 0.5 means 0.25 s into this 0.5 s
  // clip. The state is read back before any frame has run.
  a.Play("Fire", 0, 0.5f);
  const AnimatorStateInfo info = a.GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("Fire"));
  EXPECT_TRUE(info.IsName("Base Layer.Fire"));
  EXPECT_FALSE(info.IsName("Idle"));
  // A name has to match as a whole; the beginning of the full name is not enough.
  EXPECT_FALSE(info.IsName("Base Layer.Fir"));
  EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);
  EXPECT_FLOAT_EQ(info.length, 0.5f);

  Frames(1);
  // One frame is 0.125 s of a 0.5 s clip, so the normalised time rises by 0.25.
  EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);
  a.Play("Fire");  // already playing: goes on
  EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);
  a.Play("Fire", -1, 0);  // from the start, on whichever layer has it
  EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0);

  // An unknown state and a layer the controller lacks are both ignored, and asking about layer 5
  // below gives an info that matches no such name.
  a.Play("Nowhere", 0, 0);
  a.Play("Fire", 3, 0);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Fire")) << "bad names change nothing";
  EXPECT_FALSE(a.GetCurrentAnimatorStateInfo(5).IsName("Fire"));
}

TEST_F(AnimatorTest, StateBehavioursAreEnteredPerAnimator) {
  Animator& first = Rig("anim/soldier.json", "First");
  Animator& second = Rig("anim/soldier.json", "Second");
  // These are references, so the checks further down see lines written after this point.
  auto& one = first.GetComponent<Journal>()->lines;
  auto& two = second.GetComponent<Journal>()->lines;
  // No frame has run yet: binding the controller in Rig already enters the entry state.
  EXPECT_EQ(one, (std::vector<std::string>{"idle enter Idle #1"})) << "the entry state is entered";

  first.SetTrigger("Hit");
  Frames(1);
  // Play leaves Hit and enters Idle at once, with the same exit and enter calls as a transition.
  // The numbers go on counting, since each behaviour instance lives on while its state is not
  // playing: Hit is #2 on leaving and #3 when entered again.
  first.Play("Idle", 0, 0);
  first.SetTrigger("Hit");
  Frames(1);
  EXPECT_EQ(one,
            (std::vector<std::string>{"idle enter Idle #1", "idle exit Idle #2", "hit enter Hit #1",
                                      "hit exit Hit #2", "idle enter Idle #3", "idle exit Idle #4",
                                      "hit enter Hit #3"}));
  EXPECT_EQ(two, (std::vector<std::string>{"idle enter Idle #1"}))
      << "each animator has its own instances";
}

TEST_F(AnimatorTest, OnlyEnabledAnimatorsWithAControllerAreEvaluated) {
  GameObject& bare = w->CreateGameObject("Bare");
  bare.AddComponent<Animator>();
  EXPECT_EQ(system().animatorCount(), 0u);

  Animator& a = Rig("anim/soldier.json");
  EXPECT_EQ(system().animatorCount(), 1u);
  a.SetFloat("Running", 1);
  // Disabled before a frame could act on Running. Enabling drops that value, so the rig is back in
  // Idle with Running at 0 and not in Run.
  a.SetEnabled(false);
  EXPECT_EQ(system().animatorCount(), 0u);
  Frames(2);
  a.SetEnabled(true);
  EXPECT_EQ(system().animatorCount(), 1u);
  EXPECT_EQ(State(a), "Idle") << "enabled again, it starts over";
  EXPECT_FLOAT_EQ(a.GetFloat("Running"), 0);

  a.SetController({});
  EXPECT_EQ(system().animatorCount(), 0u);
  a.SetFloat("Running", 1);  // no controller: ignored, no crash
  a.Play("Run");
  EXPECT_FALSE(a.GetCurrentAnimatorStateInfo(0).IsName("Run"));

  // Destroyed animators leave too, at once or at the end of the frame.
  w->DestroyImmediate(Rig("anim/soldier.json").gameObject());
  // Destroy takes effect later than DestroyImmediate, so this animator is still the one counted on
  // the next line; the frames after that remove it.
  w->Destroy(Rig("anim/soldier.json").gameObject());
  EXPECT_EQ(system().animatorCount(), 1u);
  Frames(2);
  EXPECT_EQ(system().animatorCount(), 0u);
}

TEST_F(AnimatorTest, ParametersSetWhileDisabledHoldForTheNextRun) {
  Animator& a = Rig("anim/soldier.json");
  auto& journal = a.GetComponent<Journal>()->lines;
  a.SetEnabled(false);
  a.SetTrigger("Hit");
  a.SetInteger("Gear", 3);
  EXPECT_TRUE(a.GetBool("Hit"));
  EXPECT_EQ(a.GetInteger("Gear"), 3);
  EXPECT_EQ(journal, (std::vector<std::string>{"idle enter Idle #1"}))
      << "a disabled animator does not start its states";

  a.SetEnabled(true);
  EXPECT_EQ(State(a), "Idle") << "it starts over";
  EXPECT_EQ(a.GetInteger("Gear"), 3);
  Frames(1);
  EXPECT_EQ(State(a), "Hit") << "the trigger set while disabled fires";
  // The second "idle enter" is again #1 and not #2, so enabling starts with fresh behaviour
  // instances. Disabling writes no "exit" line.
  EXPECT_EQ(journal, (std::vector<std::string>{"idle enter Idle #1", "idle enter Idle #1",
                                               "idle exit Idle #2", "hit enter Hit #1"}));

  // Gear was 3 throughout the run that has just ended. Only values set during the disabled spell
  // carry over, and none were set in this one, so it returns to 0.
  a.SetEnabled(false);
  a.SetEnabled(true);
  EXPECT_EQ(a.GetInteger("Gear"), 0) << "values from before a disable do not";
}

}  // namespace

// A rig out of the player's sight is posed only every few frames, in step with one that always
// animates, while its states run every frame; one in sight is posed every frame. Being drawn
// plays no part: a headless run must pose the hit zones of the limbs as a rendered one does.
TEST_F(AnimatorTest, AnUnseenRigIsPosedLessOftenButKeepsItsStatesRunning) {
  WriteRamp();
  Animator& always = Rig("anim/walk.json", "Always");
  Animator& unseen = Rig("anim/walk.json", "Unseen");
  Animator& seen = Rig("anim/walk.json", "Seen");
  unseen.cullingMode = Animator::CullingMode::ReduceWhenUnseen;
  seen.cullingMode = Animator::CullingMode::ReduceWhenUnseen;
  LookFrom({0, 1, -10}, {0, 0, 1});
  GameObject& behind = w->CreateGameObject("Behind");
  behind.transform().SetPosition({0, 0, -30});
  // The clip writes the rig's own localPosition at every pose, so a place set on the rig itself
  // would be lost. The parent keeps it 20 m behind the viewer, while the other two walk 10 m in
  // front.
  unseen.transform().SetParent(&behind.transform(), false);

  // A whole number of intervals holds the same number of poses wherever in the interval the
  // schedule starts. The loop runs one frame more for the pose made at the start.
  constexpr int kFrames = 4 * Animator::kUnseenPoseInterval;
  int laterPoses = 0;
  for (int frame = 1; frame <= 1 + kFrames; ++frame) {
    const float before = unseen.transform().localPosition().x;
    Frames(1);
    // Marked as drawn every frame, the rig must still be posed at the reduced rate; if the mark
    // counted, laterPoses would come out too high.
    unseen.gameObject().MarkSeen(w->time().frameCount);  // drawn, as a renderer would mark it
    const float x = always.transform().localPosition().x;
    EXPECT_FLOAT_EQ(x, kStep * static_cast<float>(frame));
    EXPECT_FLOAT_EQ(seen.transform().localPosition().x, x) << "frame " << frame;
    const float now = unseen.transform().localPosition().x;
    if (frame == 1) {
      EXPECT_FLOAT_EQ(now, x) << "posed at once when it starts";
    } else if (now != before) {
      ++laterPoses;
      // A late pose uses the current clip time, so the rig jumps to where the always animated one
      // is and does not fall behind by the skipped frames.
      EXPECT_FLOAT_EQ(now, x) << "posed where the clip is now";
    }
  }
  EXPECT_EQ(laterPoses, kFrames / Animator::kUnseenPoseInterval);

  unseen.SetTrigger("Go");
  always.SetTrigger("Go");
  Frames(1);
  EXPECT_EQ(State(unseen), "Stop") << "transitions do not wait for a pose";
  EXPECT_EQ(State(always), "Stop");
}

// In sight: the rig's sphere inside a cone about the view as the widest phone screen has it,
// and nearer than the sight range, which grows as the view zooms in.
TEST_F(AnimatorTest, SightComesFromTheViewpointAlone) {
  WriteRamp();
  struct Case {
    const char* what;
    bool valid;
    Vector3 at;
    float fieldOfView;
    bool inSight;
  };
  // The two rows set aside lie about 20 m away, like the first one, so only the angle differs. The
  // two at 100 m differ only in field of view, where going from 60 to 20 degrees brings the rig
  // back within range. The last row repeats the first without a valid viewpoint, which counts as
  // out of sight.
  const Case cases[] = {
      {"ahead", true, {0, 0, 20}, 60, true},
      {"behind", true, {0, 0, -20}, 60, false},
      {"beyond the sight range", true, {0, 0, 100}, 60, false},
      {"as far, zoomed in", true, {0, 0, 100}, 20, true},
      {"50 degrees aside: the edge of a wide screen", true, {15.3f, 0, 12.9f}, 60, true},
      {"70 degrees aside", true, {18.8f, 0, 6.8f}, 60, false},
      {"no main camera", false, {0, 0, 20}, 60, false},
  };
  for (const Case& c : cases) {
    GameObject& place = w->CreateGameObject(c.what);
    place.transform().SetPosition(c.at);
    Animator& rig = Rig("anim/walk.json");
    rig.cullingMode = Animator::CullingMode::ReduceWhenUnseen;
    rig.transform().SetParent(&place.transform(), false);
    LookFrom({0, 0.9f, 0}, {0, 0, 1}, c.fieldOfView);
    // Has to follow LookFrom, which sets valid to true each time.
    w->viewpoint().valid = c.valid;
    Frames(1);  // the first pose comes at once either way
    int poses = 0;
    for (int i = 0; i < Animator::kUnseenPoseInterval; ++i) {
      const float before = rig.transform().localPosition().x;
      Frames(1);
      if (rig.transform().localPosition().x != before) ++poses;
    }
    // Any stretch of kUnseenPoseInterval frames holds one reduced pose, while a rig in sight moves
    // on every frame. The two can be told apart only while the interval is greater than 1.
    EXPECT_EQ(poses, c.inSight ? Animator::kUnseenPoseInterval : 1) << c.what;
    w->DestroyImmediate(place);
  }
}
