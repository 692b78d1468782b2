#pragma once

#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace engine {

// An animator controller file being written: parameters, layers, states and transitions in
// the layout of engine/animation's AnimatorController.
class ControllerBuilder {
 public:
  struct Condition {
    std::string parameter;
    std::string mode;  // "true", "false", "greater", "less", "trigger"
    float threshold = 0;
  };

  ControllerBuilder& Parameter(const std::string& name, const std::string& type);
  // Later states and transitions go to this layer.
  ControllerBuilder& Layer(const std::string& name, float weight);
  ControllerBuilder& State(const std::string& name, const std::string& clip, bool loop);
  // A transition on conditions; "Any State" as `from` fires from every state but the target.
  ControllerBuilder& When(const std::string& from, const std::string& to,
                          std::vector<Condition> conditions, float fade = 0.1f);
  // The game's PlaySoundScript on a state of the current layer: `clip` plays as it begins.
  ControllerBuilder& Sound(const std::string& state, const std::string& clip);
  // A transition at the end of the source state's clip.
  ControllerBuilder& After(const std::string& from, const std::string& to, float fade = 0.1f);

  Json ToJson() const;

 private:
  Json& layer() { return _layers.back(); }

  Json _parameters = Json::array();
  Json _layers = Json::array();
};

}  // namespace engine
