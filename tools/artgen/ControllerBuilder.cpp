/*
 * Assembles an animator controller as JSON through chained calls. Parameters belong to the whole
 * controller, while states, transitions and sounds go into the layer that layer() gives. Add a
 * state before its sound, because Sound searches the states already there.
 */
#include "ControllerBuilder.h"

#include "ContentWriter.h"

namespace engine {

ControllerBuilder& ControllerBuilder::Parameter(const std::string& name, const std::string& type) {
  _parameters.push_back({{"name", name}, {"type", type}});
  return *this;
}

ControllerBuilder& ControllerBuilder::Layer(const std::string& name, float weight) {
  _layers.push_back({{"name", name},
                     {"weight", ContentWriter::Round(weight)},
                     {"states", Json::array()},
                     {"transitions", Json::array()}});
  return *this;
}

ControllerBuilder& ControllerBuilder::State(const std::string& name, const std::string& clip,
                                            bool loop) {
  Json s{{"name", name}};
  // The clip key is left out for an empty name, so a state may exist without a clip.
  if (!clip.empty()) s["clip"] = clip;
  s["loop"] = loop;
  layer()["states"].push_back(std::move(s));
  return *this;
}

ControllerBuilder& ControllerBuilder::When(const std::string& from, const std::string& to,
                                           std::vector<Condition> conditions, float fade) {
  Json c = Json::array();
  for (const auto& condition : conditions) {
    Json j{{"parameter", condition.parameter}, {"mode", condition.mode}};
    // Only comparisons carry a threshold; for other modes the condition's threshold value is
    // ignored.
    if (condition.mode == "greater" || condition.mode == "less")
      j["threshold"] = ContentWriter::Round(condition.threshold);
    c.push_back(std::move(j));
  }
  Json t{{"from", from},
         {"to", to},
         {"conditions", std::move(c)},
         {"duration", ContentWriter::Round(fade)}};
  // Any State covers the target too, so a condition that stays true could otherwise keep
  // restarting the state it has just entered.
  if (from == "Any State") t["canTransitionToSelf"] = false;
  layer()["transitions"].push_back(std::move(t));
  return *this;
}

ControllerBuilder& ControllerBuilder::After(const std::string& from, const std::string& to,
                                            float fade) {
  // Has no conditions: the exit time alone triggers it, with 1 standing for one full pass of the
  // clip.
  layer()["transitions"].push_back({{"from", from},
                                    {"to", to},
                                    {"hasExitTime", true},
                                    {"exitTime", 1},
                                    {"duration", ContentWriter::Round(fade)}});
  return *this;
}

ControllerBuilder& ControllerBuilder::Sound(const std::string& state, const std::string& clip) {
  // An unknown state name changes nothing and raises no error. The first push_back creates the
  // behaviours array, and a second call for the same state adds another sound beside the first.
  for (Json& s : layer()["states"])
    if (s["name"] == state)
      s["behaviours"].push_back({{"class", "PlaySoundScript"}, {"fields", {{"soundClip", clip}}}});
  return *this;
}

Json ControllerBuilder::ToJson() const {
  return {{"parameters", _parameters}, {"layers", _layers}};
}

}  // namespace engine
