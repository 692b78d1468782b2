#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/StateBehaviourRegistry.h"
#include "engine/core/Json.h"

namespace engine {

class Assets;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class AnimatorConditionMode { Greater, Less, Equals, NotEqual, True, False, Trigger };

struct AnimatorCondition {
  int parameter = 0;  // index into the controller's parameters
  AnimatorConditionMode mode = AnimatorConditionMode::True;
  float threshold = 0;
};

struct AnimatorTransition {
  static constexpr int kAnyState = -1;

  int from = kAnyState;  // a state index of the layer, or kAnyState
  int to = 0;
  std::vector<AnimatorCondition> conditions;  // all must hold
  bool hasExitTime = false;
  float exitTime = 1;               // normalised time of the source state
  float duration = 0;               // of the cross-fade, in seconds
  bool canTransitionToSelf = true;  // for Any State transitions
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // may be null: the state then only holds time
  float speed = 1;
  bool loop = false;
  int speedParameter = -1;  // a float parameter that multiplies the speed, or -1
  std::vector<StateBehaviourPrototype> behaviours;

  // Seconds of one play through; a state without a clip (or with an empty one) lasts 1 s.
  float length() const { return clip && clip->length > 0 ? clip->length : 1.0f; }
};

enum class LayerBlending { Override, Additive };

struct AnimatorLayer {
  std::string name;
  float weight = 1;  // the starting weight; layer 0 always counts fully
  LayerBlending blending = LayerBlending::Override;
  int entry = 0;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;  // Any State ones are tried first, then in order

  int FindState(std::string_view stateName) const;
};

// The state machines of an animated object, shared by every animator that plays them: its
// parameters with their defaults and its layers of states and transitions. Immutable once
// loaded; animators keep their own parameter values and playing states.
//
// The file (optional members in brackets, with their defaults):
//   {"parameters": [{"name": "Running", "type": "float|int|bool|trigger", ["default": 0]}],
//    "layers": [{["name": "Base Layer"], ["weight": 1 for layer 0, else 0],
//                ["blending": "override|additive"], ["entry": the first state],
//                "states": [{"name": "Run", ["clip": "animation/run.json"], ["speed": 1],
//                            ["loop": the clip's], ["speedParameter": a float parameter],
//                            ["behaviours": [{"class": "PlaySoundScript", ["fields": {...}]}]]}],
//                ["transitions": [{"from": "Idle" or "Any State", "to": "Run",
//                                  ["conditions": [{"parameter": "Running",
//                                                   "mode":
//                                                   "greater|less|equals|notEqual|true|false|trigger",
//                                                   "threshold": 0.5 for floats and ints}]],
//                                  ["hasExitTime": false], ["exitTime": 1], ["duration": 0 s],
//                                  ["canTransitionToSelf": true]}]]}]}
// A transition without exit time needs a condition; a trigger condition may leave out its mode.
class AnimatorController {
 public:
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayer> layers;  // at least one

  int FindParameter(std::string_view name) const;

  // Throws LoadError naming the file and the item at fault: a wrong JSON type, an unknown
  // parameter in a condition, a transition to an unknown state, a bad clip or behaviour.
  static std::shared_ptr<AnimatorController> Parse(const Json& json, const std::string& file,
                                                   Assets& assets,
                                                   const StateBehaviourRegistry& behaviours);
  static std::shared_ptr<AnimatorController> Load(Assets& assets, const std::string& assetPath,
                                                  const StateBehaviourRegistry& behaviours);
};

}  // namespace engine
