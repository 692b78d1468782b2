#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationEvent.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class IAnimatableColor;

// Plays an animator controller on its object: keeps the parameter values and the playing state
// of each layer, runs the transitions, calls the state behaviours and poses the parts of the rig
// that the clips name. The animation system evaluates it once a frame, after the behaviours'
// Update; while it is disabled or has no controller it is not evaluated at all.
//
// Disabling resets it: when it runs again it starts over from the entry states with the
// parameters at their defaults, but for those set while it was disabled.
class Animator : public Behaviour {
  FLAGFALL_REFLECT(Animator, engine::Behaviour, _controller, speed, updateMode, cullingMode,
                   boundsCenter, boundsRadius)

 public:
  enum class UpdateMode { Normal = 0, UnscaledTime = 1 };
  // ReduceWhenUnseen: while the rig is out of the player's sight (the world's viewpoint: its
  // bounding sphere outside the main camera's view, or farther than kSightRange), the states,
  // transitions and events still run every frame, but the rig is posed only every
  // kUnseenPoseInterval frames (an unseen soldier's limbs stay roughly where they belong for
  // the bullets of others at a quarter of the cost). Sight is worked out from simulation data
  // alone, never from what was drawn: the limbs carry hit zones, so a headless run must pose
  // them as a rendered one does.
  enum class CullingMode { AlwaysAnimate = 0, ReduceWhenUnseen = 1 };
  static constexpr int kUnseenPoseInterval = 4;
  // Metres at a 60° field of view (farther when zoomed in): beyond it a soldier stands a few
  // dozen pixels tall, where limbs posed at a quarter of the frame rate do not show.
  static constexpr float kSightRange = 50;
  // The view's width as the widest phone screen has it: sight must not hang on the window's
  // shape, which headless runs do not have.
  static constexpr float kWidestAspect = 2.4f;
  static constexpr float kKeepState = -std::numeric_limits<float>::infinity();

  float speed = 1;  // multiplies the time of every layer
  UpdateMode updateMode = UpdateMode::Normal;
  CullingMode cullingMode = CullingMode::AlwaysAnimate;
  // A sphere about the rig, in its object's space, for the sight test (a standing soldier).
  Vector3 boundsCenter{0, 0.9f, 0};
  float boundsRadius = 1.2f;

  // Raised for each clip event that the playing states pass.
  Event<const AnimationEvent&> onAnimationEvent;

  const AssetRef<AnimatorController>& controller() const { return _controller; }
  // Starts over with the new controller (or the same one: a rebind after the rig changed).
  void SetController(AssetRef<AnimatorController> controller);

  // --- parameters. A name the controller lacks (or of another type) is logged and ignored.
  void SetFloat(std::string_view name, float value);
  void SetInteger(std::string_view name, int value);
  void SetBool(std::string_view name, bool value);
  // Stays set until a transition that tests it fires, which consumes it.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  bool GetBool(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  // --- states
  // Starts the state at once (layer -1: the first layer that has it) at `normalizedTime`; with
  // kKeepState, a state that already plays goes on and another starts from 0.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepState);
  // Fades into the state over `seconds`.
  void CrossFade(std::string_view stateName, float seconds, int layer = -1,
                 float normalizedTime = 0);
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  // The state being faded into; empty when no cross-fade runs.
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;

  // --- layers
  int layerCount() const;
  int GetLayerIndex(std::string_view layerName) const;
  // Layer 0 always counts fully, whatever its weight says.
  void SetLayerWeight(int layer, float weight);
  float GetLayerWeight(int layer) const;

  // Advances `deltaTime` seconds (times `speed`) and poses the rig; the animation system calls it.
  void Evaluate(float deltaTime);

 private:
  void OnEnable() override;
  void OnDisable() override;

  struct ParameterValue {
    float f = 0;
    int i = 0;
    bool b = false;
  };
  enum class SlotKind : std::uint8_t { Position, Rotation, Scale, Active, Color, Alpha };
  // One animated property of one object, shared by every curve that drives it.
  struct Slot {
    Ref<GameObject> object;
    Ref<Component> colorComponent;
    IAnimatableColor* color = nullptr;  // valid while colorComponent lives
    SlotKind kind = SlotKind::Position;
    Vector4 rest;   // the value when the animator started: what no state drives falls back to
    Vector4 value;  // this frame's pose
    Vector4 layerValue;
    float cover = 0;  // how much of the current layer drives it
    std::uint32_t stamp = 0;
  };
  // One curve of a state's clip on this rig.
  struct CurveRuntime {
    int slot = -1;      // -1 where the target is missing
    bool held = false;  // every key alike: `value` at any time, sampled once
    Vector4 value;
  };
  struct StateRuntime {
    std::vector<CurveRuntime> curves;  // per curve of the state's clip
    std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
  };
  struct LayerRuntime {
    int state = 0;
    float time = 0;  // seconds into the state, at its speed
    int next = -1;   // the state being faded into, or -1
    float nextTime = 0;
    float fade = 0;
    float fadeDuration = 0;
    float weight = 1;
    std::vector<StateRuntime> states;
  };

  // The controller in use, bound (parameters, layers, slots, behaviours) on first need.
  const AnimatorController* Bound();
  void Bind();
  // For the parameter setters: while disabled only the parameters are bound, so that values set
  // then hold when it runs again, and the rig waits for that.
  void BoundParameters();
  void ResetParameters();
  int SlotFor(const ClipCurve& curve);
  int Parameter(std::string_view name, AnimatorParameterType type, bool warn) const;
  void UpdateRegistration();

  void StepLayer(int layer, float deltaTime);
  bool ExitTimeReached(const AnimatorState& state, float before, float now, float exitTime) const;
  bool ConditionsHold(const AnimatorTransition& transition) const;
  void StartTransition(int layer, int to, float seconds, float normalizedTime);
  void FinishTransition(int layer);
  void FireEvents(const AnimatorState& state, float before, float now);
  int FindLayerOfState(std::string_view stateName, int layer, int& state) const;

  AnimatorStateInfo Info(int layer, int state, float time) const;
  enum class Callback { Enter, Update, Exit };
  void Notify(Callback callback, int layer, int state, float time);

  void Sample(int layer, int state, float time, float weight, bool additive);
  bool PoseDue() const;
  bool InSight() const;
  void ApplyPose();

  AssetRef<AnimatorController> _controller;
  std::shared_ptr<const AnimatorController> _bound;
  bool _stale = true;  // bind again before the next use
  // `_parameters` hold this run's values for `_bound`: false from a disable or SetController on.
  bool _parametersReady = false;
  int _busy = 0;       // inside evaluation or a callback: no rebinding under our feet
  bool _live = false;  // between OnEnable and OnDisable
  bool _registered = false;
  bool _posed = false;      // since the last binding
  std::uint32_t _turn = 0;  // its place among the animators, to spread reduced posing
  std::uint32_t _stamp = 0;
  std::vector<ParameterValue> _parameters;
  std::vector<LayerRuntime> _layers;
  std::vector<Slot> _slots;
  std::vector<int> _touched;  // scratch: the slots the current layer drives
};

}  // namespace engine
