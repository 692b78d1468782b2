/*
 * Plays an animator controller on a rig: it advances the states of each layer, takes transitions,
 * and blends clip curves into values written to the rig's objects. Bind builds the runtime side,
 * giving each object and kind of property that the curves drive one slot, shared by states and
 * layers. Evaluate then steps the layers and, when a pose is due, lets ApplyPose sample the
 * playing states into the slots and write the result. _busy is raised during evaluation and
 * behaviour calls, and while it is, Bound puts off rebinding, so the layers and slots in use stay
 * in place. Parameters can also be set while the animator is disabled, without a full bind.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/IAnimatableColor.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

Quaternion ToQuaternion(const Vector4& v) {
  return {v.x, v.y, v.z, v.w};
}
Vector4 FromQuaternion(const Quaternion& q) {
  return {q.x, q.y, q.z, q.w};
}
Vector4 FromVector3(const Vector3& v) {
  return {v.x, v.y, v.z, 0};
}
Vector4 FromColor(const Color& c) {
  return {c.r, c.g, c.b, c.a};
}

Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
          a.w + (b.w - a.w) * t};
}

// Normalised linear blending of rotations: the usual choice for pose blending, much cheaper
// than slerp and indistinguishable at the angles between two poses.
Vector4 Nlerp(const Vector4& a, const Vector4& b, float t) {
  // The ends return an input untouched, with no rounding from the blend.
  if (t >= 1) return b;
  if (t <= 0) return a;
  const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // A quaternion and its negative are the same rotation. Between (0,0,0,1) and (0,0,0,-1) at 0.5,
  // the flipped sign gives w = 0.5 + 0.5 = 1; without it the two would cancel to 0.
  const float s = dot < 0 ? -t : t;  // the short way round
  const float u = 1 - t;
  const Vector4 v{a.x * u + b.x * s, a.y * u + b.y * s, a.z * u + b.z * s, a.w * u + b.w * s};
  const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z + v.w * v.w);
  // Unit inputs cannot cancel once the sign is settled, so the fallback serves degenerate keys
  // such as all zeros.
  return length > 1e-12f ? Vector4{v.x / length, v.y / length, v.z / length, v.w / length} : b;
}

// Exact comparisons: the math types' == forgive small differences, which would leave a slow
// part a little short of its key.
bool Same(const Vector3& a, const Vector3& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z;
}
bool Same(const Quaternion& a, const Quaternion& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

// A curve whose keys are all the same bits samples to the same value whatever the time, so a
// rig can sample it once. Not rotation keys: their spherical blend of equal keys may round.
bool Held(const ClipCurve& curve) {
  if (curve.keys.empty() || curve.property == ClipProperty::LocalRotation) return false;
  const Vector4& first = curve.keys.front().value;
  return std::all_of(curve.keys.begin(), curve.keys.end(), [&](const ClipKey& key) {
    // Compared as bytes, so 0 and -0 count as different; such a curve is merely sampled each time.
    return std::memcmp(&key.value, &first, sizeof first) == 0;
  });
}

float Wrap(float time, float length) {
  // fmod keeps the sign of the time, which is negative when playing backwards: -0.25 in a clip of
  // length 1 becomes 0.75. The length must be above zero.
  const float t = std::fmod(time, length);
  return t < 0 ? t + length : t;
}

}  // namespace

// --- controller and binding

void Animator::SetController(AssetRef<AnimatorController> controller) {
  _controller = std::move(controller);
  // Set even when the same controller is given again, so the states start over and the parameters
  // return to their defaults.
  _stale = true;
  _parametersReady = false;
  UpdateRegistration();
  // Inside an evaluation or a behaviour call this does nothing yet; the next Bound after it does
  // the work.
  if (_live) Bound();
}

void Animator::OnEnable() {
  _live = true;
  UpdateRegistration();
  // OnDisable left the animator stale, so enabling normally starts again from the entry states.
  Bound();
}

void Animator::OnDisable() {
  // Only marked: a disable may come from inside this animator's own evaluation.
  _stale = true;
  _parametersReady = false;
  _live = false;
  UpdateRegistration();
}

void Animator::UpdateRegistration() {
  // Not isActiveAndEnabled: an object being destroyed still reads as active here.
  const bool wanted = _live && _controller;
  // The system is told of changes alone, so an animator is not added twice.
  if (wanted == _registered) return;
  auto* system = world().GetSubsystem<AnimationSystem>();
  if (!system) {
    if (wanted)
      world().log().Error("Animator on '{}': the animation module is not installed", name());
    // _registered stays false, so a later enable or controller change tries again.
    return;
  }
  if (wanted)
    _turn = system->Add(*this);
  else
    system->Remove(*this);
  _registered = wanted;
}

const AnimatorController* Animator::Bound() {
  // Also rebinds when the reference has come to hold another controller object. While busy the old
  // binding is returned, since callers up the stack are still walking its layers.
  if (_busy == 0 && (_stale || _bound != _controller.shared())) Bind();
  return _bound.get();
}

// While disabled, readies the parameters alone and enters no state. After a disable, the first
// setter restores the defaults and stores its value, and Bind on enabling then keeps both.
void Animator::BoundParameters() {
  if (_live) {
    Bound();
    return;
  }
  if (_busy != 0 || (_parametersReady && _bound == _controller.shared())) return;
  _bound = _controller.shared();
  ResetParameters();
}

// Values stand at the same indices as the controller's parameters, so conditions and speed
// parameters index them directly.
void Animator::ResetParameters() {
  _parametersReady = true;
  _parameters.clear();
  if (!_bound) return;
  for (const AnimatorParameter& p : _bound->parameters)
    _parameters.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
}

void Animator::Bind() {
  // Cleared at the start, not the end: a behaviour that disables the animator or sets a controller
  // during the Enter calls below must leave its mark for the next Bound.
  _stale = false;
  // Makes PoseDue grant the first pose whatever the culling mode.
  _posed = false;
  // Values set while disabled, since the last start over, are kept.
  const bool keepParameters = _parametersReady && _bound == _controller.shared();
  _bound = _controller.shared();
  if (!keepParameters) ResetParameters();
  _layers.clear();
  _slots.clear();
  if (!_bound) return;
  const AnimatorController& c = *_bound;

  // Room made once: a soldier binds dozens of curves each time one is made.
  std::size_t curves = 0;
  for (const AnimatorLayer& layer : c.layers)
    for (const AnimatorState& state : layer.states)
      if (state.clip) curves += state.clip->curves.size();
  // An upper bound, since curves for the same object and kind share a slot: two states with 20
  // curves each over the same parts reserve 40 and fill 20.
  _slots.reserve(curves);
  _layers.resize(c.layers.size());
  for (std::size_t l = 0; l < c.layers.size(); ++l) {
    const AnimatorLayer& layer = c.layers[l];
    LayerRuntime& runtime = _layers[l];
    runtime.state = layer.entry;
    // The base layer has full weight whatever the controller says.
    runtime.weight = l == 0 ? 1.0f : layer.weight;
    runtime.states.resize(layer.states.size());
    for (std::size_t s = 0; s < layer.states.size(); ++s) {
      const AnimatorState& state = layer.states[s];
      StateRuntime& st = runtime.states[s];
      if (state.clip) {
        st.curves.reserve(state.clip->curves.size());
        for (const ClipCurve& curve : state.clip->curves) {
          // Added even when the curve finds no target, because Sample pairs these entries with the
          // clip's curves by index.
          CurveRuntime& played = st.curves.emplace_back();
          played.slot = SlotFor(curve);
          played.held = Held(curve);
          if (played.held) played.value = curve.Sample(0);
        }
      }
      for (const StateBehaviourPrototype& b : state.behaviours)
        st.behaviours.push_back(b.Instantiate());
    }
  }
  _touched.clear();
  // A slot is listed at most once per layer pass, so this room is enough and posing need not
  // allocate.
  _touched.reserve(_slots.size());
  // Entered last, when every layer and slot is built, since a behaviour may call Play on this
  // animator straight away.
  for (std::size_t l = 0; l < _layers.size(); ++l)
    Notify(Callback::Enter, static_cast<int>(l), _layers[l].state, 0);
}

// Finds or makes the slot a curve writes to. Sharing it is what lets two states or layers blend on
// one part; -1 means there is nothing to drive.
int Animator::SlotFor(const ClipCurve& curve) {
  Transform* target = curve.path.empty() ? &transform() : transform().Find(curve.path);
  if (!target) return -1;  // a rig without that part: the curve has nothing to drive
  GameObject& object = target->gameObject();
  SlotKind kind = SlotKind::Position;
  switch (curve.property) {
    case ClipProperty::LocalPosition:
      kind = SlotKind::Position;
      break;
    case ClipProperty::LocalRotation:
    case ClipProperty::LocalEulerAngles:
      // Both kinds of rotation curve sample to quaternions, so a state with Euler keys can blend
      // with one that has quaternion keys.
      kind = SlotKind::Rotation;
      break;
    case ClipProperty::LocalScale:
      kind = SlotKind::Scale;
      break;
    case ClipProperty::Active:
      kind = SlotKind::Active;
      break;
    case ClipProperty::Color:
      kind = SlotKind::Color;
      break;
    case ClipProperty::Alpha:
      kind = SlotKind::Alpha;
      break;
  }
  for (std::size_t i = 0; i < _slots.size(); ++i)
    if (_slots[i].kind == kind && _slots[i].object.get() == &object) return static_cast<int>(i);

  Slot slot;
  slot.object = &object;
  slot.kind = kind;
  // The rest value is what the object has at bind time; ApplyPose starts from it, so a part that
  // the playing states leave alone goes back to it.
  const Transform& t = object.transform();
  switch (kind) {
    case SlotKind::Position:
      slot.rest = FromVector3(t.localPosition());
      break;
    case SlotKind::Rotation:
      slot.rest = FromQuaternion(t.localRotation());
      break;
    case SlotKind::Scale:
      slot.rest = FromVector3(t.localScale());
      break;
    case SlotKind::Active:
      slot.rest = {object.activeSelf() ? 1.0f : 0.0f, 0, 0, 0};
      break;
    case SlotKind::Color:
    case SlotKind::Alpha:
      // The first component that can be coloured is taken, and an object without one drops the
      // curve.
      for (const auto& component : object.components())
        if (auto* color = dynamic_cast<IAnimatableColor*>(component.get())) {
          slot.colorComponent = component.get();
          slot.color = color;
          break;
        }
      if (!slot.color) return -1;
      slot.rest = FromColor(slot.color->GetAnimatedColor());
      // Alpha travels in x, as it does in the keys.
      if (kind == SlotKind::Alpha) slot.rest = {slot.rest.w, 0, 0, 0};
      break;
  }
  slot.value = slot.rest;
  _slots.push_back(std::move(slot));
  return static_cast<int>(_slots.size() - 1);
}

// --- parameters

int Animator::Parameter(std::string_view name, AnimatorParameterType type, bool warn) const {
  const int index = _bound ? _bound->FindParameter(name) : -1;
  // A parameter of another type is treated like a missing one.
  if (index >= 0 && _bound->parameters[index].type == type) return index;
  // Without a controller the setters stay silent, as there is nothing to misname.
  if (warn && _controller)
    world().log().Warning("Animator on '{}': no parameter '{}' of that type", this->name(), name);
  return -1;
}

void Animator::SetFloat(std::string_view name, float value) {
  BoundParameters();
  if (const int i = Parameter(name, AnimatorParameterType::Float, true); i >= 0)
    _parameters[i].f = value;
}

void Animator::SetInteger(std::string_view name, int value) {
  BoundParameters();
  if (const int i = Parameter(name, AnimatorParameterType::Int, true); i >= 0)
    _parameters[i].i = value;
}

void Animator::SetBool(std::string_view name, bool value) {
  BoundParameters();
  if (const int i = Parameter(name, AnimatorParameterType::Bool, true); i >= 0)
    _parameters[i].b = value;
}

void Animator::SetTrigger(std::string_view name) {
  BoundParameters();
  // Stays set until a transition uses it or ResetTrigger clears it, so it may be set well before a
  // state can react.
  if (const int i = Parameter(name, AnimatorParameterType::Trigger, true); i >= 0)
    _parameters[i].b = true;
}

void Animator::ResetTrigger(std::string_view name) {
  BoundParameters();
  if (const int i = Parameter(name, AnimatorParameterType::Trigger, true); i >= 0)
    _parameters[i].b = false;
}

float Animator::GetFloat(std::string_view name) const {
  const int i = Parameter(name, AnimatorParameterType::Float, false);
  // Reading does not bind. Between a disable or new controller and the next binding or setter, the
  // answer is 0, not an old value.
  return i >= 0 && _parametersReady ? _parameters[i].f : 0.0f;
}

int Animator::GetInteger(std::string_view name) const {
  const int i = Parameter(name, AnimatorParameterType::Int, false);
  return i >= 0 && _parametersReady ? _parameters[i].i : 0;
}

bool Animator::GetBool(std::string_view name) const {
  int i = Parameter(name, AnimatorParameterType::Bool, false);
  // A trigger still waiting to be used reads as true.
  if (i < 0) i = Parameter(name, AnimatorParameterType::Trigger, false);
  return i >= 0 && _parametersReady && _parameters[i].b;
}

bool Animator::HasParameter(std::string_view name) const {
  // Asks the controller itself, so it answers before any binding and for any type.
  return _controller && _controller->FindParameter(name) >= 0;
}

// --- states

int Animator::FindLayerOfState(std::string_view stateName, int layer, int& state) const {
  if (!_bound) return -1;
  const auto& layers = _bound->layers;
  for (int l = 0; l < static_cast<int>(layers.size()); ++l) {
    // A negative layer searches them in order and the first with the state wins.
    if (layer >= 0 && l != layer) continue;
    state = layers[l].FindState(stateName);
    if (state >= 0) return l;
  }
  world().log().Warning("Animator on '{}': no state '{}' on layer {}", name(), stateName, layer);
  return -1;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  Bound();
  int state = -1;
  const int l = FindLayerOfState(stateName, layer, state);
  if (l < 0) return;
  LayerRuntime& p = _layers[l];
  if (normalizedTime == kKeepState) {
    // Already playing and not fading away: left to run on. If a fade is under way, the state
    // starts again from 0 instead.
    if (p.state == state && p.next < 0) return;
    normalizedTime = 0;
  }
  // Remembered because the fields are overwritten before the behaviours are told, and Exit reports
  // the old state and time.
  const int old = p.state;
  const float oldTime = p.time;
  const int oldNext = p.next;
  const float oldNextTime = p.nextTime;
  p.state = state;
  // Normalised time counts in plays: 0.5 of a state 2 seconds long starts it at 1 second.
  p.time = normalizedTime * _bound->layers[l].states[state].length();
  p.next = -1;
  // The state being faded in had its Enter when the fade began, so it is owed an Exit too.
  if (oldNext >= 0) Notify(Callback::Exit, l, oldNext, oldNextTime);
  Notify(Callback::Exit, l, old, oldTime);
  Notify(Callback::Enter, l, state, _layers[l].time);
}

void Animator::CrossFade(std::string_view stateName, float seconds, int layer,
                         float normalizedTime) {
  Bound();
  int state = -1;
  const int l = FindLayerOfState(stateName, layer, state);
  if (l < 0) return;
  // A layer has room for one incoming state, so two at most are blended.
  if (_layers[l].next >= 0) FinishTransition(l);  // the fade under way ends where it was going
  StartTransition(l, state, seconds, normalizedTime);
}

AnimatorStateInfo Animator::Info(int layer, int state, float time) const {
  AnimatorStateInfo info;
  if (!_bound || state < 0) return info;
  const AnimatorLayer& l = _bound->layers[layer];
  const AnimatorState& s = l.states[state];
  info.state = &s;
  info.layer = &l;
  info.length = s.length();
  // Not wrapped: 2.5 means halfway through the third play of a looping state.
  info.normalizedTime = time / info.length;
  // The parameter multiplies the state's own speed: 1.5 with a parameter of 2 plays at 3.
  info.speed = s.speed * (s.speedParameter >= 0 ? _parameters[s.speedParameter].f : 1.0f);
  info.loop = s.loop;
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  // While stale, the layers still describe the earlier run, so an empty answer is given.
  if (_stale || layer < 0 || layer >= layerCount()) return {};
  return Info(layer, _layers[layer].state, _layers[layer].time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  if (_stale || layer < 0 || layer >= layerCount()) return {};
  return Info(layer, _layers[layer].next, _layers[layer].nextTime);
}

bool Animator::IsInTransition(int layer) const {
  return !_stale && layer >= 0 && layer < layerCount() && _layers[layer].next >= 0;
}

// --- layers

int Animator::layerCount() const {
  return static_cast<int>(_layers.size());
}

int Animator::GetLayerIndex(std::string_view layerName) const {
  if (!_controller) return -1;
  const auto& layers = _controller->layers;
  for (std::size_t l = 0; l < layers.size(); ++l)
    if (layers[l].name == layerName) return static_cast<int>(l);
  return -1;
}

void Animator::SetLayerWeight(int layer, float weight) {
  // Bound first, since a bind still to come would put back the controller's weight.
  Bound();
  if (layer < 0 || layer >= layerCount()) {
    if (_controller) world().log().Warning("Animator on '{}': no layer {}", name(), layer);
    return;
  }
  _layers[layer].weight = std::clamp(weight, 0.0f, 1.0f);
}

float Animator::GetLayerWeight(int layer) const {
  if (_stale || layer < 0 || layer >= layerCount()) return 0;
  return layer == 0 ? 1.0f : _layers[layer].weight;
}

// --- evaluation

void Animator::Evaluate(float deltaTime) {
  if (!Bound()) return;
  // Events, behaviours and SetActive may disable this animator or change its controller in the
  // middle; the count puts the rebind off until afterwards.
  ++_busy;
  const float dt = deltaTime * speed;
  for (int l = 0; l < layerCount(); ++l)
    StepLayer(l, dt);
  // Only the pose may be skipped. Times, events and transitions move on above, so an unseen
  // animator still behaves the same.
  if (PoseDue()) ApplyPose();
  --_busy;
}

bool Animator::PoseDue() const {
  // A rig just bound takes its first pose at once, whoever sees it.
  if (cullingMode == CullingMode::AlwaysAnimate || !_posed) return true;
  const std::int64_t frame = world().time().frameCount;
  // The turn spreads unseen rigs over the frames: with an interval of 4, turns 0 to 3 pose on four
  // different frames. This cheap test comes before InSight.
  return (frame + _turn) % kUnseenPoseInterval == 0 || InSight();
}

bool Animator::InSight() const {
  const Viewpoint& view = world().viewpoint();
  if (!view.valid) return false;
  const Vector3 centre = transform().TransformPoint(boundsCenter);
  const Vector3 d = centre - view.position;
  const float r = boundsRadius;
  const float along = Vector3::Dot(d, view.forward);
  // The whole sphere lies behind the viewer.
  if (along < -r) return false;
  const float distanceSq = d.sqrMagnitude();
  constexpr float kTanHalfSixty = 0.57735f;
  // kSightRange is meant for a 60 degree view and grows as the view narrows: half the tangent
  // doubles it. The floor keeps a zero field of view from dividing by zero.
  const float range = kSightRange * kTanHalfSixty / std::max(view.tanHalfFieldOfView, 1e-3f) + r;
  if (distanceSq > range * range) return false;
  // The sphere against a cone about the view's diagonal at the widest screen: the distance
  // from the centre to the cone's side, positive outside it.
  const float tanCone = view.tanHalfFieldOfView * std::sqrt(1 + kWidestAspect * kWidestAspect);
  const float cosCone = 1 / std::sqrt(1 + tanCone * tanCone);
  const float sinCone = tanCone * cosCone;
  // The distance from the view's axis; rounding can push the difference just below zero, hence the
  // max.
  const float across = std::sqrt(std::max(0.0f, distanceSq - along * along));
  // With a 45 degree cone, a centre 4 ahead and 10 to the side is (10 - 4) * 0.707 = 4.24 outside,
  // so it is seen if the radius is at least that.
  return across * cosCone - along * sinCone <= r;
}

void Animator::StepLayer(int layer, float deltaTime) {
  const AnimatorLayer& def = _bound->layers[layer];
  LayerRuntime& p = _layers[layer];
  // Kept because an event handler may play another state. If one does, transitions wait for the
  // next step, as the times measured here belong to the old state.
  const int current = p.state;
  const float before = p.time;
  p.time += deltaTime * Info(layer, current, 0).speed;
  FireEvents(def.states[current], before, p.time);

  if (p.next >= 0) {
    const float nextBefore = p.nextTime;
    p.nextTime += deltaTime * Info(layer, p.next, 0).speed;
    FireEvents(def.states[p.next], nextBefore, p.nextTime);
    // Counted as a positive amount, so a fade also ends when the animator plays backwards. The
    // states' own speeds do not affect it.
    p.fade += std::abs(deltaTime);
    if (p.fade >= p.fadeDuration) FinishTransition(layer);
  } else if (p.state == current) {
    // A cross-fade runs to its end before the next transition is tried.
    for (const AnimatorTransition& t : def.transitions) {
      if (t.from != AnimatorTransition::kAnyState && t.from != current) continue;
      // Otherwise an any-state transition whose conditions still hold would keep restarting its
      // own target.
      if (t.from == AnimatorTransition::kAnyState && !t.canTransitionToSelf && t.to == current)
        continue;
      if (t.hasExitTime && !ExitTimeReached(def.states[current], before, p.time, t.exitTime))
        continue;
      // Tested in full before any trigger is cleared, so a transition that fails leaves its
      // triggers set.
      if (!ConditionsHold(t)) continue;
      for (const AnimatorCondition& c : t.conditions)
        if (_bound->parameters[c.parameter].type == AnimatorParameterType::Trigger)
          _parameters[c.parameter].b = false;  // the trigger is spent on this transition
      StartTransition(layer, t.to, t.duration, 0);
      // The order of the transitions is their priority, and a layer takes one a step.
      break;
    }
  }

  // Sent after the transition, so a state just entered gets its first Update in the same step.
  Notify(Callback::Update, layer, p.state, p.time);
  if (p.next >= 0) Notify(Callback::Update, layer, p.next, p.nextTime);
}

bool Animator::ExitTimeReached(const AnimatorState& state, float before, float now,
                               float exitTime) const {
  const float length = state.length();
  const float from = before / length;
  const float to = now / length;
  // Here the total time counts: an exit time of 2.5 on a looping state means two and a half plays
  // after it began.
  if (!state.loop || exitTime >= 1) return to >= exitTime;
  // A looping state offers its exit point once per play: it must be crossed in this step.
  const float point = std::floor(from - exitTime) + 1 + exitTime;
  // With an exit time of 0.75, a step from 0.7 to 0.8 has its point at 0.75 and crosses it. From
  // 0.8 the next point is 1.75, so the state waits for the next play.
  return point <= to;
}

bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
  // The conditions must hold together, and a transition with none passes, leaving its exit time to
  // decide.
  for (const AnimatorCondition& c : transition.conditions) {
    const ParameterValue& v = _parameters[c.parameter];
    const bool isFloat = _bound->parameters[c.parameter].type == AnimatorParameterType::Float;
    bool holds = false;
    switch (c.mode) {
      case AnimatorConditionMode::Greater:
        // Whole numbers are compared as floats, since the threshold is one.
        holds = isFloat ? v.f > c.threshold : static_cast<float>(v.i) > c.threshold;
        break;
      case AnimatorConditionMode::Less:
        holds = isFloat ? v.f < c.threshold : static_cast<float>(v.i) < c.threshold;
        break;
      case AnimatorConditionMode::Equals:
        holds = static_cast<float>(v.i) == c.threshold;
        break;
      case AnimatorConditionMode::NotEqual:
        holds = static_cast<float>(v.i) != c.threshold;
        break;
      case AnimatorConditionMode::True:
      case AnimatorConditionMode::Trigger:
        holds = v.b;
        break;
      case AnimatorConditionMode::False:
        holds = !v.b;
        break;
    }
    if (!holds) return false;
  }
  return true;
}

void Animator::StartTransition(int layer, int to, float seconds, float normalizedTime) {
  LayerRuntime& p = _layers[layer];
  const float time = normalizedTime * _bound->layers[layer].states[to].length();
  // An instant change: Exit then Enter. This also ensures that a stored fadeDuration is above
  // zero, which ApplyPose relies on when dividing by it.
  if (seconds <= 0) {
    const int old = p.state;
    const float oldTime = p.time;
    p.state = to;
    p.time = time;
    p.next = -1;
    Notify(Callback::Exit, layer, old, oldTime);
    Notify(Callback::Enter, layer, to, time);
    return;
  }
  // The old state stays current during the fade and gets its Exit from FinishTransition, while the
  // new one is entered now.
  p.next = to;
  p.nextTime = time;
  p.fade = 0;
  p.fadeDuration = seconds;
  Notify(Callback::Enter, layer, to, time);
}

void Animator::FinishTransition(int layer) {
  LayerRuntime& p = _layers[layer];
  const int old = p.state;
  const float oldTime = p.time;
  p.state = p.next;
  // The incoming state carries on from the time it reached during the fade. Its Enter has been
  // sent, so the old state's Exit is all that remains.
  p.time = p.nextTime;
  p.next = -1;
  Notify(Callback::Exit, layer, old, oldTime);
}

void Animator::FireEvents(const AnimatorState& state, float before, float now) {
  // Standing still or playing backwards raises no events.
  if (!state.clip || state.clip->events.empty() || now <= before) return;
  const float length = state.clip->length;
  // The step covers (before, now], and also time 0 itself when the state has just begun.
  for (const AnimationEvent& e : state.clip->events) {
    float at = e.time;
    if (state.loop && length > 0 && before > 0)
      at += std::max(0.0f, std::floor((before - e.time) / length) + 1) * length;
    // State time keeps growing over the loops, so the event is moved to its next play. At 0.2 in a
    // clip of length 1, a step from 0.9 to 1.3 gives floor(0.7) + 1 = 1, hence 1.2, which is
    // inside.
    const bool passed = (before == 0 ? at >= 0 : at > before) && at <= now;
    if (passed) onAnimationEvent.Raise(e);
  }
}

void Animator::Notify(Callback callback, int layer, int state, float time) {
  // Copied out first: the call may play another state, and the list must stay put meanwhile.
  const auto& behaviours = _layers[layer].states[state].behaviours;
  if (behaviours.empty()) return;
  const AnimatorStateInfo info = Info(layer, state, time);
  // A count and not a flag, because a behaviour that calls Play comes back in here.
  ++_busy;
  for (const auto& b : behaviours) {
    switch (callback) {
      case Callback::Enter:
        b->OnStateEnter(*this, info, layer);
        break;
      case Callback::Update:
        b->OnStateUpdate(*this, info, layer);
        break;
      case Callback::Exit:
        b->OnStateExit(*this, info, layer);
        break;
    }
  }
  --_busy;
}

void Animator::Sample(int layer, int state, float time, float weight, bool additive) {
  const AnimatorState& def = _bound->layers[layer].states[state];
  // A weight of zero leaves the slots untouched, so the first frame of a fade does not claim parts
  // that just the incoming state drives.
  if (!def.clip || weight <= 0) return;
  const AnimationClip& clip = *def.clip;
  float t = 0;
  // A looping state wraps its time; another holds the last key, or the first when playing
  // backwards. A clip of no length is sampled at 0.
  if (clip.length > 0) t = def.loop ? Wrap(time, clip.length) : std::clamp(time, 0.0f, clip.length);
  const std::vector<CurveRuntime>& curves = _layers[layer].states[state].curves;
  for (std::size_t i = 0; i < clip.curves.size(); ++i) {
    const CurveRuntime& curve = curves[i];
    if (curve.slot < 0) continue;
    Slot& slot = _slots[curve.slot];
    Vector4 v = curve.held ? curve.value : clip.curves[i].Sample(t);
    if (additive) {
      // Additive layers add how far the clip has moved from its first key.
      const Vector4 first = curve.held ? curve.value : clip.curves[i].Sample(0);
      // The rotation leading from the first key to this one: 25 degrees now and 10 at first about
      // one axis leaves 15. Active, colour and alpha keep their plain values even here.
      if (slot.kind == SlotKind::Rotation)
        v = FromQuaternion(ToQuaternion(v) * Quaternion::Inverse(ToQuaternion(first)));
      else if (slot.kind == SlotKind::Position || slot.kind == SlotKind::Scale)
        v = {v.x - first.x, v.y - first.y, v.z - first.z, 0};
    }
    // An old stamp marks the slot's first use in this layer pass, so its value is replaced and no
    // slot needs clearing beforehand.
    if (slot.stamp != _stamp) {
      slot.stamp = _stamp;
      slot.layerValue = v;
      slot.cover = weight;
      _touched.push_back(curve.slot);
      continue;
    }
    // A running weighted average. In a fade at 0.25 the old state has covered 0.75, so the new
    // one's share is 0.25 / 1. If the old state does not drive the part, the cover is just 0.25.
    const float share = weight / (slot.cover + weight);
    if (slot.kind == SlotKind::Rotation)
      slot.layerValue = Nlerp(slot.layerValue, v, share);
    else if (slot.kind == SlotKind::Active)
      slot.layerValue = share >= 0.5f ? v : slot.layerValue;
    else
      slot.layerValue = Lerp(slot.layerValue, v, share);
    slot.cover += weight;
  }
}

void Animator::ApplyPose() {
  _posed = true;
  // Starting from rest each time keeps additive layers from piling up from one pose to the next.
  for (Slot& slot : _slots)
    slot.value = slot.rest;

  for (int l = 0; l < layerCount(); ++l) {
    const LayerRuntime& p = _layers[l];
    const float layerWeight = l == 0 ? 1.0f : p.weight;
    if (layerWeight <= 0) continue;
    const bool additive = _bound->layers[l].blending == LayerBlending::Additive;
    ++_stamp;
    _touched.clear();
    const float fade = p.next >= 0 ? std::clamp(p.fade / p.fadeDuration, 0.0f, 1.0f) : 0.0f;
    Sample(l, p.state, p.time, 1 - fade, additive);
    if (p.next >= 0) Sample(l, p.next, p.nextTime, fade, additive);
    // Done once both states are sampled, so the layer's blended value goes onto the layers below
    // it as one.
    for (const int index : _touched) {
      Slot& slot = _slots[index];
      // A part with cover 0.25 on a layer of weight 0.5 moves 0.125 of the way. The cap absorbs
      // rounding in the sum.
      const float w = std::min(slot.cover, 1.0f) * layerWeight;
      const bool adds =
          additive && (slot.kind == SlotKind::Position || slot.kind == SlotKind::Rotation ||
                       slot.kind == SlotKind::Scale);
      if (adds && slot.kind == SlotKind::Rotation) {
        // The weight scales the turn itself, by blending from no rotation towards the full
        // difference.
        const Quaternion delta =
            ToQuaternion(Nlerp(FromQuaternion(Quaternion::identity()), slot.layerValue, w));
        // On the left, matching the order in which Sample took the difference.
        slot.value = FromQuaternion(delta * ToQuaternion(slot.value));
      } else if (adds) {
        slot.value = {slot.value.x + slot.layerValue.x * w, slot.value.y + slot.layerValue.y * w,
                      slot.value.z + slot.layerValue.z * w, 0};
      } else if (w >= 1) {
        slot.value = slot.layerValue;  // the common case: this layer alone decides
      } else if (slot.kind == SlotKind::Rotation) {
        slot.value = Nlerp(slot.value, slot.layerValue, w);
      } else if (slot.kind == SlotKind::Active) {
        // On or off cannot be mixed, so the layer decides from half weight up.
        if (w >= 0.5f) slot.value = slot.layerValue;
      } else {
        slot.value = Lerp(slot.value, slot.layerValue, w);
      }
    }
  }

  // Written only where they change, so a still rig does not mark its transforms moved.
  for (Slot& slot : _slots) {
    GameObject* object = slot.object.get();
    // The part may have been destroyed since the bind.
    if (!object) continue;
    Transform& t = object->transform();
    const Vector4& v = slot.value;
    switch (slot.kind) {
      case SlotKind::Position:
        if (!Same(t.localPosition(), v.xyz())) t.SetLocalPosition(v.xyz());
        break;
      case SlotKind::Rotation: {
        // Normalised before the comparison, so it is made on the very value that would be written.
        const Quaternion q = ToQuaternion(v).normalized();
        if (!Same(t.localRotation(), q)) t.SetLocalRotation(q);
        break;
      }
      case SlotKind::Scale:
        if (!Same(t.localScale(), v.xyz())) t.SetLocalScale(v.xyz());
        break;
      case SlotKind::Active:
        if (object->activeSelf() != (v.x >= 0.5f)) object->SetActive(v.x >= 0.5f);
        break;
      case SlotKind::Color:
        // Colour and alpha are written at each pose without a comparison. The component reference
        // is tested first because slot.color is a plain pointer into it.
        if (slot.colorComponent) slot.color->SetAnimatedColor({v.x, v.y, v.z, v.w});
        break;
      case SlotKind::Alpha:
        if (slot.colorComponent) slot.color->SetAnimatedAlpha(v.x);
        break;
    }
  }
}

}  // namespace engine
