/*
 * Turns the JSON of an animator controller into an AnimatorController and checks it on the way.
 * Names are resolved to indices into the parameter and state lists, so the order of reading
 * matters: parameters first, then for each layer its states, its entry state and its transitions.
 * One AssetReader is shared by all the steps and carries the item being read, which each step
 * keeps up to date so that a failure names the right place. The code after a failed check relies
 * on the reader's Fail not returning.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <array>

#include "engine/animation/AssetReader.h"
#include "engine/core/LoadError.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ReadContext.h"

namespace engine {

namespace {

// As the "from" of a transition this stands for every state of the layer. ReadStates refuses it as
// a state's name, since a transition from such a state could not be told apart.
constexpr const char* kAnyState = "Any State";

struct ParameterTypeName {
  const char* name;
  AnimatorParameterType type;
};
// The spellings are matched exactly, so "Float" is an unknown type.
constexpr std::array<ParameterTypeName, 4> kParameterTypes{{
    {"float", AnimatorParameterType::Float},
    {"int", AnimatorParameterType::Int},
    {"bool", AnimatorParameterType::Bool},
    {"trigger", AnimatorParameterType::Trigger},
}};

struct ModeName {
  const char* name;
  AnimatorConditionMode mode;
};
constexpr std::array<ModeName, 7> kModes{{
    {"greater", AnimatorConditionMode::Greater},
    {"less", AnimatorConditionMode::Less},
    {"equals", AnimatorConditionMode::Equals},
    {"notEqual", AnimatorConditionMode::NotEqual},
    {"true", AnimatorConditionMode::True},
    {"false", AnimatorConditionMode::False},
    {"trigger", AnimatorConditionMode::Trigger},
}};

// Which condition modes make sense for which parameter type.
bool Accepts(AnimatorParameterType type, AnimatorConditionMode mode) {
  using M = AnimatorConditionMode;
  // Floats get no equality modes, only Greater and Less. A trigger takes True as well as Trigger,
  // but not False.
  switch (type) {
    case AnimatorParameterType::Float:
      return mode == M::Greater || mode == M::Less;
    case AnimatorParameterType::Int:
      return mode == M::Greater || mode == M::Less || mode == M::Equals || mode == M::NotEqual;
    case AnimatorParameterType::Bool:
      return mode == M::True || mode == M::False;
    case AnimatorParameterType::Trigger:
      return mode == M::Trigger || mode == M::True;
  }
  return false;
}

void ReadParameters(AssetReader& reader, const Json& json, AnimatorController& controller) {
  const Json& list = reader.Array(json, "parameters");
  for (std::size_t i = 0; i < list.size(); ++i) {
    // Until the name is known the item goes by its index; afterwards by its name, which is easier
    // to find in the file.
    reader.SetItem("parameter " + std::to_string(i));
    reader.RequireObject(list[i], "a parameter");
    AnimatorParameter p;
    p.name = reader.String(list[i], "name");
    reader.SetItem("parameter '" + p.name + "'");
    // The new parameter is added only at the end of the loop, so this finds earlier ones and never
    // itself.
    if (controller.FindParameter(p.name) >= 0) reader.Fail("defined twice");
    const std::string type = reader.String(list[i], "type");
    const auto it = std::find_if(kParameterTypes.begin(), kParameterTypes.end(),
                                 [&](const auto& t) { return type == t.name; });
    if (it == kParameterTypes.end())
      reader.Fail("unknown type '" + type + "' (float, int, bool or trigger)");
    p.type = it->type;
    switch (p.type) {
      case AnimatorParameterType::Float:
        p.defaultFloat = reader.Number(list[i], "default", 0.0f);
        break;
      case AnimatorParameterType::Int:
        p.defaultInt = reader.Integer(list[i], "default", 0);
        break;
      case AnimatorParameterType::Bool:
      // A trigger shares the bool default, so one with "default": true starts out set.
      case AnimatorParameterType::Trigger:
        p.defaultBool = reader.Bool(list[i], "default", false);
        break;
    }
    controller.parameters.push_back(std::move(p));
  }
}

// Creates the behaviours of one state through the registry, in file order. The caller must have
// set the reader's item to the state, as it is the prefix of every message here.
void ReadBehaviours(AssetReader& reader, const Json& state, AnimatorState& out, Assets& assets,
                    const StateBehaviourRegistry& registry) {
  const Json& list = reader.Array(state, "behaviours");
  const std::string stateItem = reader.item();
  for (std::size_t i = 0; i < list.size(); ++i) {
    reader.SetItem(stateItem + ", behaviour " + std::to_string(i));
    reader.RequireObject(list[i], "a behaviour");
    const std::string className = reader.String(list[i], "class");
    reader.SetItem(stateItem + ", behaviour '" + className + "'");
    const auto fields = list[i].find("fields");
    const Json empty = Json::object();
    // Each behaviour gets its own strict context; the assets are passed along for fields that
    // refer to them.
    ReadContext context(reader.file(), ReadContext::Mode::Strict, &assets);
    try {
      out.behaviours.push_back(
          registry.Read(className, fields == list[i].end() ? empty : *fields, context));
    } catch (const FieldError& e) {
      // The field error is reported again through the reader, which adds the state and the
      // behaviour's class.
      reader.Fail(e.what());
    }
  }
  // Puts the state's item back, so that later messages don't blame its last behaviour.
  reader.SetItem(stateItem);
}

// Needs the controller's parameters already read, because a state's speed parameter is looked up
// among them.
void ReadStates(AssetReader& reader, const Json& layerJson, const std::string& layerItem,
                AnimatorLayer& layer, const AnimatorController& controller, Assets& assets,
                const StateBehaviourRegistry& registry) {
  const Json& list = reader.Array(layerJson, "states");
  if (list.empty()) reader.Fail("a layer needs at least one state");
  for (std::size_t i = 0; i < list.size(); ++i) {
    reader.SetItem(layerItem + ", state " + std::to_string(i));
    reader.RequireObject(list[i], "a state");
    AnimatorState state;
    state.name = reader.String(list[i], "name");
    reader.SetItem(layerItem + ", state '" + state.name + "'");
    if (state.name == kAnyState) reader.Fail("'Any State' is not a state's name");
    if (layer.FindState(state.name) >= 0) reader.Fail("defined twice");
    const std::string clipPath = reader.String(list[i], "clip", "");
    // A state may do without a clip; `state.clip` then stays null, which the default for `loop`
    // below allows for.
    if (!clipPath.empty()) {
      try {
        state.clip = assets.Load<AnimationClip>(clipPath);
      } catch (const LoadError& e) {
        reader.Fail(std::string("clip: ") + e.what());
      }
    }
    state.speed = reader.Number(list[i], "speed", 1.0f);
    // The state's own setting wins over the clip's: a looping clip plays once with "loop": false.
    // Without either, the state doesn't loop.
    state.loop = reader.Bool(list[i], "loop", state.clip && state.clip->loop);
    const std::string speedParameter = reader.String(list[i], "speedParameter", "");
    if (!speedParameter.empty()) {
      state.speedParameter = controller.FindParameter(speedParameter);
      if (state.speedParameter < 0) reader.Fail("unknown speed parameter '" + speedParameter + "'");
      if (controller.parameters[state.speedParameter].type != AnimatorParameterType::Float)
        reader.Fail("speed parameter '" + speedParameter + "' is not a float");
    }
    ReadBehaviours(reader, list[i], state, assets, registry);
    layer.states.push_back(std::move(state));
  }
}

// Needs all states of the layer read, since a transition may lead to a state listed later. The
// final partition is stable, so file order decides within each group: from A, Any State, B, Any
// State becomes both Any State ones, then A, then B.
void ReadTransitions(AssetReader& reader, const Json& layerJson, const std::string& layerItem,
                     AnimatorLayer& layer, const AnimatorController& controller) {
  const Json& list = reader.Array(layerJson, "transitions");
  for (std::size_t i = 0; i < list.size(); ++i) {
    reader.SetItem(layerItem + ", transition " + std::to_string(i));
    reader.RequireObject(list[i], "a transition");
    const std::string from = reader.String(list[i], "from");
    const std::string to = reader.String(list[i], "to");
    reader.SetItem(layerItem + ", transition " + std::to_string(i) + " ('" + from + "' -> '" + to +
                   "')");
    AnimatorTransition t;
    // For Any State `t.from` keeps its default, which the partition at the end compares with
    // AnimatorTransition::kAnyState.
    if (from != kAnyState) {
      t.from = layer.FindState(from);
      if (t.from < 0) reader.Fail("from an unknown state '" + from + "'");
    }
    t.to = layer.FindState(to);
    if (t.to < 0) reader.Fail("to an unknown state '" + to + "'");
    t.hasExitTime = reader.Bool(list[i], "hasExitTime", false);
    t.exitTime = reader.Number(list[i], "exitTime", 1.0f);
    // Only negative values are refused; an exit time above 1, such as 2.5, is accepted.
    if (t.exitTime < 0) reader.Fail("'exitTime' must not be negative");
    t.duration = reader.Number(list[i], "duration", 0.0f);
    if (t.duration < 0) reader.Fail("'duration' must not be negative");
    t.canTransitionToSelf = reader.Bool(list[i], "canTransitionToSelf", true);

    const Json& conditions = reader.Array(list[i], "conditions");
    const std::string transitionItem = reader.item();
    for (std::size_t c = 0; c < conditions.size(); ++c) {
      reader.SetItem(transitionItem + ", condition " + std::to_string(c));
      reader.RequireObject(conditions[c], "a condition");
      AnimatorCondition condition;
      const std::string parameter = reader.String(conditions[c], "parameter");
      condition.parameter = controller.FindParameter(parameter);
      if (condition.parameter < 0) reader.Fail("unknown parameter '" + parameter + "'");
      const AnimatorParameterType type = controller.parameters[condition.parameter].type;
      // A condition on a trigger may leave out its mode.
      const std::string fallback = type == AnimatorParameterType::Trigger ? "trigger" : "";
      const std::string mode = reader.String(conditions[c], "mode", fallback);
      const auto it =
          std::find_if(kModes.begin(), kModes.end(), [&](const auto& m) { return mode == m.name; });
      if (it == kModes.end()) reader.Fail("unknown mode '" + mode + "'");
      condition.mode = it->mode;
      if (!Accepts(type, condition.mode))
        reader.Fail("mode '" + mode + "' does not apply to parameter '" + parameter + "'");
      // Numeric modes compare with a threshold, so it is read without a fallback. Bools and
      // triggers have nothing to compare with and keep the field's default.
      if (type == AnimatorParameterType::Float || type == AnimatorParameterType::Int)
        condition.threshold = reader.Number(conditions[c], "threshold");
      t.conditions.push_back(condition);
    }
    // With neither an exit time nor a condition, nothing would say when the transition is due.
    if (!t.hasExitTime && t.conditions.empty())
      reader.Fail("a transition without exit time needs a condition");
    layer.transitions.push_back(std::move(t));
  }
  // Any State transitions are tried before those of the current state.
  std::stable_partition(layer.transitions.begin(), layer.transitions.end(),
                        [](const auto& t) { return t.from == AnimatorTransition::kAnyState; });
}

}  // namespace

// Returns the index of the state, or -1. It also works on a half-read layer, which is how
// ReadStates detects duplicates.
int AnimatorLayer::FindState(std::string_view stateName) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

// The index returned is what states and conditions store, so reordering `parameters` after parsing
// would make them point at the wrong ones.
int AnimatorController::FindParameter(std::string_view name) const {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

std::shared_ptr<AnimatorController> AnimatorController::Parse(
    const Json& json, const std::string& file, Assets& assets,
    const StateBehaviourRegistry& behaviours) {
  AssetReader reader(file);
  reader.RequireObject(json, "an animator controller");
  auto controller = std::make_shared<AnimatorController>();
  ReadParameters(reader, json, *controller);

  // Otherwise a problem with the list of layers would be reported under the last parameter.
  reader.SetItem("");
  const Json& layers = reader.Array(json, "layers");
  if (layers.empty()) reader.Fail("an animator controller needs at least one layer");
  for (std::size_t i = 0; i < layers.size(); ++i) {
    reader.SetItem("layer " + std::to_string(i));
    reader.RequireObject(layers[i], "a layer");
    AnimatorLayer layer;
    // Unnamed layers are called "Base Layer", "Layer 1", "Layer 2" and so on by position.
    layer.name =
        reader.String(layers[i], "name", i == 0 ? "Base Layer" : "Layer " + std::to_string(i));
    const std::string item = "layer '" + layer.name + "'";
    reader.SetItem(item);
    // The first layer defaults to full weight and the others to 0, so an upper layer without a
    // weight starts out without influence. Values outside the range are clamped rather than
    // refused: 1.5 becomes 1.
    layer.weight = std::clamp(reader.Number(layers[i], "weight", i == 0 ? 1.0f : 0.0f), 0.0f, 1.0f);
    const std::string blending = reader.String(layers[i], "blending", "override");
    if (blending == "additive")
      layer.blending = LayerBlending::Additive;
    else if (blending != "override")
      reader.Fail("unknown blending '" + blending + "' (override or additive)");
    ReadStates(reader, layers[i], item, layer, *controller, assets, behaviours);
    // ReadStates leaves the item on its last state; the entry belongs to the layer.
    reader.SetItem(item);
    // The first state is the default entry. front() has an element to return because ReadStates
    // fails on an empty list.
    const std::string entry = reader.String(layers[i], "entry", layer.states.front().name);
    layer.entry = layer.FindState(entry);
    if (layer.entry < 0) reader.Fail("unknown entry state '" + entry + "'");
    ReadTransitions(reader, layers[i], item, layer, *controller);
    controller->layers.push_back(std::move(layer));
  }
  return controller;
}

// The asset path doubles as the file name in error messages.
std::shared_ptr<AnimatorController> AnimatorController::Load(
    Assets& assets, const std::string& assetPath, const StateBehaviourRegistry& behaviours) {
  return Parse(assets.ReadJson(assetPath), assetPath, assets, behaviours);
}

}  // namespace engine
