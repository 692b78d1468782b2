/*
 * Converts input timelines between JSON and InputScript. Parse checks the entries one by one,
 * throws a LoadError at the first bad one, and puts frame lengths in their own map, apart from the
 * timed entries, which it sorts at the end. ToJson merges the two back into one array in frame
 * order, and relies on that sorting to do so.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <limits>

#include "engine/core/JsonFile.h"
#include "engine/core/LoadError.h"

namespace engine {

namespace {

// A single number or bool fills x only: true gives (1, 0) and 0.5 gives (0.5, 0). Parse's fail
// throws, so the return after it is not reached from there.
Vector2 ParseVector(const Json& j, const std::string& what, const auto& fail) {
  if (j.is_boolean()) return {j.get<bool>() ? 1.0f : 0.0f, 0};
  if (j.is_number()) return {j.get<float>(), 0};
  if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number())
    return {j[0].get<float>(), j[1].get<float>()};
  fail(what + " must be a number, a bool or [x, y]");
  return {};
}

const char* PhaseName(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began:
      return "began";
    // Scripts have no word for a stationary touch, so it is written as a move, which ParsePhase
    // can read back.
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      return "moved";
    case TouchPhase::Ended:
      return "ended";
    case TouchPhase::Canceled:
      return "canceled";
  }
  return "moved";
}

TouchPhase ParsePhase(const Json& j, const auto& fail) {
  // Anything that is not a string, including the null passed for a missing phase, becomes an empty
  // name and ends in fail.
  const std::string name = j.is_string() ? j.get<std::string>() : std::string();
  if (name == "began") return TouchPhase::Began;
  if (name == "moved") return TouchPhase::Moved;
  if (name == "ended") return TouchPhase::Ended;
  if (name == "canceled") return TouchPhase::Canceled;
  fail("\"phase\" must be began, moved, ended or canceled");
  return TouchPhase::Began;
}

}  // namespace

InputScript InputScript::Parse(const Json& json, const std::string& where) {
  if (!json.is_array()) throw LoadError(where + ": an input script is an array of entries");
  InputScript script;
  for (std::size_t i = 0; i < json.size(); ++i) {
    const Json& j = json[i];
    std::string label = "entry " + std::to_string(i + 1);
    // Captures label by reference, so messages raised after the action's name is appended below
    // include it.
    const auto fail = [&](const std::string& what) -> void {
      throw LoadError(where + ": " + label + ": " + what);
    };
    if (!j.is_object()) fail("must be an object");
    if (j.contains("action") && j["action"].is_string())
      label += " (action '" + j["action"].get<std::string>() + "')";
    Entry entry;
    const bool hasTime = j.contains("t"), hasFrame = j.contains("frame");
    // The two flags are equal when both keys are present or neither is, and both cases are
    // rejected.
    if (hasTime == hasFrame) fail("needs exactly one of \"t\" and \"frame\"");
    // The first entry decides how the whole script is keyed; the later ones must agree with it.
    if (i == 0) script.byFrame = hasFrame;
    if (hasFrame != script.byFrame) fail("mixes \"t\" and \"frame\"; a script uses one of them");
    if (hasTime) {
      if (!j["t"].is_number() || j["t"].get<double>() < 0) fail("\"t\" must be a number >= 0");
      entry.time = j["t"].get<double>();
    } else {
      if (!j["frame"].is_number_integer() || j["frame"].get<std::int64_t>() < 0)
        fail("\"frame\" must be a whole number >= 0");
      entry.frame = j["frame"].get<std::int64_t>();
    }
    if (j.contains("dt")) {
      if (!hasFrame) fail("\"dt\" gives a frame its length: key it by \"frame\"");
      // Written as not above 0 so that a NaN would be refused as well. 0.0167 passes; 0 and 1.5 do
      // not.
      if (!j["dt"].is_number() || !(j["dt"].get<double>() > 0) || j["dt"].get<double>() > 1)
        fail("\"dt\" must be a frame length in seconds, above 0 and at most 1");
      // A frame length goes to the map and never becomes an entry. When a frame is given twice,
      // the later length replaces the earlier one.
      script.frameTimes[entry.frame] = j["dt"].get<float>();
      continue;
    }
    // The first key found in this chain decides the entry's kind, so an entry with both "action"
    // and "click" is read as an action. Action is also the default kind, which is why this branch
    // does not set it.
    if (j.contains("action")) {
      if (!j["action"].is_string() || j["action"].get<std::string>().empty())
        fail("\"action\" must be a name");
      entry.action = j["action"].get<std::string>();
      if (!j.contains("value")) fail("needs a \"value\"");
      entry.value = ParseVector(j["value"], "\"value\"", fail);
    } else if (j.contains("click")) {
      if (!j["click"].is_string() || j["click"].get<std::string>().empty())
        fail("\"click\" must name an interface element");
      entry.kind = Kind::Click;
      entry.action = j["click"].get<std::string>();
    } else if (j.contains("focus")) {
      if (!j["focus"].is_boolean()) fail("\"focus\" must be true or false");
      entry.kind = Kind::Focus;
      // The focus travels in value.x as 1 or 0; FeedScript and ToJson test it against 0.
      entry.value = {j["focus"].get<bool>() ? 1.0f : 0.0f, 0};
    } else if (j.contains("touch")) {
      if (!j["touch"].is_number_integer() || j["touch"].get<int>() < 0)
        fail("\"touch\" must be a whole number >= 0");
      entry.kind = Kind::Touch;
      entry.touch = j["touch"].get<int>();
      entry.phase = ParsePhase(j.value("phase", Json()), fail);
      if (!j.contains("position")) fail("needs a \"position\"");
      entry.position = ParseVector(j["position"], "\"position\"", fail);
    } else if (j.contains("sensor")) {
      if (j["sensor"] != "gyroscope") fail("\"sensor\" must be \"gyroscope\"");
      // A missing value becomes null, which fails the array test below and gets the same message
      // as a malformed one.
      const Json& v = j.value("value", Json());
      if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() ||
          !v[2].is_number())
        fail("a gyroscope's \"value\" must be [x, y, z] in radians per second");
      entry.kind = Kind::Gyroscope;
      entry.rate = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    } else {
      fail("needs an \"action\", a \"touch\", a \"click\", a \"focus\", a \"sensor\" or a \"dt\"");
    }
    script.entries.push_back(std::move(entry));
  }
  // The sort must be stable: a press and a release on the same frame have to stay in file order.
  // FeedScript also stops at the first entry that is not yet due, so an unsorted one would hold up
  // those behind it.
  std::stable_sort(script.entries.begin(), script.entries.end(),
                   [](const Entry& a, const Entry& b) {
                     // A script uses one of the two keys and the other stays 0 in its entries, so
                     // this one comparison serves both kinds.
                     return a.frame < b.frame || (a.frame == b.frame && a.time < b.time);
                   });
  return script;
}

InputScript InputScript::Load(const std::filesystem::path& file) {
  return Parse(JsonFile::Read(file), file.string());
}

Json InputScript::ToJson() const {
  Json out = Json::array();
  const auto key = [this](Json& j, const Entry& e) {
    if (byFrame)
      j["frame"] = e.frame;
    else
      j["t"] = e.time;
  };
  auto frameTime = frameTimes.begin();
  // The iterator lives outside the lambda, so each length is written once. With lengths for frames
  // 1, 2 and 5 and an entry at frame 2, the first call writes 1 and 2, and 5 waits for a later
  // one.
  const auto flushFrameTimes = [&](std::int64_t upTo) {
    for (; frameTime != frameTimes.end() && frameTime->first <= upTo; ++frameTime)
      out.push_back({{"frame", frameTime->first}, {"dt", frameTime->second}});
  };
  for (const Entry& e : entries) {
    if (byFrame) flushFrameTimes(e.frame);
    Json j = Json::object();
    key(j, e);
    switch (e.kind) {
      case Kind::Action:
        j["action"] = e.action;
        // Written as a pair even if the script gave one number: 1 comes back as [1, 0], which
        // Parse reads as the same value.
        j["value"] = Json::array({e.value.x, e.value.y});
        break;
      case Kind::Touch:
        j["touch"] = e.touch;
        j["phase"] = PhaseName(e.phase);
        j["position"] = Json::array({e.position.x, e.position.y});
        break;
      case Kind::Click:
        j["click"] = e.action;
        break;
      case Kind::Focus:
        j["focus"] = e.value.x != 0;
        break;
      case Kind::Gyroscope:
        j["sensor"] = "gyroscope";
        j["value"] = Json::array({e.rate.x, e.rate.y, e.rate.z});
        break;
    }
    out.push_back(std::move(j));
  }
  // Writes the lengths of frames after the last entry, or all of them when there are no entries.
  if (byFrame) flushFrameTimes(std::numeric_limits<std::int64_t>::max());
  return out;
}

}  // namespace engine
