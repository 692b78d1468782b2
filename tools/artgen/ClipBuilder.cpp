/*
 * Collects keyframe curves and events as JSON while calls are chained, and assembles them into one
 * clip at the end. Vector curves pass through Curve, which rounds times and values; the hold
 * methods add a constant curve only where none exists yet.
 */
#include "ClipBuilder.h"

#include "ContentWriter.h"

namespace engine {

ClipBuilder& ClipBuilder::Curve(const std::string& path, const char* property, const Keys& keys) {
  Json k = Json::array();
  for (const auto& [time, value] : keys)
    k.push_back({{"time", ContentWriter::Round(time)}, {"value", ContentWriter::Vec(value)}});
  _curves.push_back({{"path", path}, {"property", property}, {"keys", std::move(k)}});
  return *this;
}

ClipBuilder& ClipBuilder::Rotate(const std::string& path, const Keys& keys) {
  return Curve(path, "localEulerAngles", keys);
}

ClipBuilder& ClipBuilder::Move(const std::string& path, const Keys& keys) {
  return Curve(path, "localPosition", keys);
}

ClipBuilder& ClipBuilder::Resize(const std::string& path, const Keys& keys) {
  return Curve(path, "localScale", keys);
}

// Builds its own keys because the value is a plain bool, not a vector as in Curve.
ClipBuilder& ClipBuilder::Show(const std::string& path,
                               const std::vector<std::pair<float, bool>>& keys) {
  Json k = Json::array();
  for (const auto& [time, value] : keys)
    k.push_back({{"time", ContentWriter::Round(time)}, {"value", value}});
  _curves.push_back({{"path", path}, {"property", "active"}, {"keys", std::move(k)}});
  return *this;
}

ClipBuilder& ClipBuilder::Event(float time, const std::string& function) {
  _events.push_back({{"time", ContentWriter::Round(time)}, {"function", function}});
  return *this;
}

bool ClipBuilder::Has(const std::string& path, const char* property) const {
  for (const auto& curve : _curves)
    if (curve["path"] == path && curve["property"] == property) return true;
  return false;
}

// Call this after the clip's own Rotate calls: Curve does not look for duplicates, so a later
// Rotate would add a second curve for the same part. With length 2, the held pose gets equal keys
// at 0 and 2.
ClipBuilder& ClipBuilder::HoldRotation(const std::string& path, const Vector3& euler) {
  if (Has(path, "localEulerAngles")) return *this;
  return Rotate(path, {{0, euler}, {_length, euler}});
}

ClipBuilder& ClipBuilder::HoldPosition(const std::string& path, const Vector3& position) {
  if (Has(path, "localPosition")) return *this;
  return Move(path, {{0, position}, {_length, position}});
}

Json ClipBuilder::ToJson() const {
  Json j;
  j["length"] = ContentWriter::Round(_length);
  j["loop"] = _loop;
  j["curves"] = _curves;
  if (!_events.empty()) j["events"] = _events;
  return j;
}

}  // namespace engine
