/*
 * Turns clip JSON into an AnimationClip and samples its curves. Load reads the file and hands it
 * to Parse, which checks each curve and key as it copies them, so Sample can count on at least one
 * key per curve, in time order. Before each item is read, its name is given to the AssetReader, so
 * a failure tells where it happened. Rotations travel as Vector4 in x, y, z, w order.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/animation/AssetReader.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Assets.h"

namespace engine {

namespace {

// components is the array length a key's value must have; 1 stands for a bare value without an
// array.
struct PropertyName {
  const char* name;
  ClipProperty property;
  int components;
};

// Names must match exactly, case included. A property missing from this table is rejected by
// Parse, so a new ClipProperty needs a row here.
constexpr std::array<PropertyName, 7> kProperties{{
    {"localPosition", ClipProperty::LocalPosition, 3},
    {"localRotation", ClipProperty::LocalRotation, 4},
    {"localEulerAngles", ClipProperty::LocalEulerAngles, 3},
    {"localScale", ClipProperty::LocalScale, 3},
    {"active", ClipProperty::Active, 1},
    {"color", ClipProperty::Color, 4},
    {"alpha", ClipProperty::Alpha, 1},
}};

Vector4 FromQuaternion(const Quaternion& q) {
  return {q.x, q.y, q.z, q.w};
}
Quaternion ToQuaternion(const Vector4& v) {
  return {v.x, v.y, v.z, v.w};
}

Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
          a.w + (b.w - a.w) * t};
}

Vector4 ReadValue(const AssetReader& reader, const Json& key, const PropertyName& property) {
  const auto it = key.find("value");
  // Fail throws, so the iterator is dereferenced below only when it points at a value.
  if (it == key.end()) reader.Fail("missing 'value'");
  const Json& j = *it;
  // Strictly a boolean: true is stored as 1 and false as 0 in x, while a number 1 is refused.
  if (property.property == ClipProperty::Active) {
    if (!j.is_boolean()) reader.Fail("'value': expected true or false, got " + j.dump());
    return {j.get<bool>() ? 1.0f : 0.0f, 0, 0, 0};
  }
  if (property.components == 1) {
    if (!j.is_number()) reader.Fail("'value': expected a number, got " + j.dump());
    return {j.get<float>(), 0, 0, 0};
  }
  // Colours may leave out alpha.
  const bool color = property.property == ClipProperty::Color;
  if (!j.is_array() ||
      !(j.size() == static_cast<std::size_t>(property.components) || (color && j.size() == 3)))
    reader.Fail("'value': expected an array of " + std::to_string(property.components) +
                " numbers, got " + j.dump());
  // w starts at 1, so a colour without alpha comes out opaque: [1, 0, 0] gives (1, 0, 0, 1).
  std::array<float, 4> v{0, 0, 0, 1};
  for (std::size_t i = 0; i < j.size(); ++i) {
    // Checked after the conversion to float, so a number too large for a float is refused as well.
    if (!j[i].is_number() || !std::isfinite(j[i].get<float>()))
      reader.Fail("'value': expected numbers, got " + j.dump());
    v[i] = j[i].get<float>();
  }
  if (property.property == ClipProperty::LocalRotation) {
    const Quaternion q = ToQuaternion({v[0], v[1], v[2], v[3]});
    // The dot product is the squared length, so lengths under about 1e-6 are refused before
    // normalizing. [0, 0, 0, 2] passes and is stored as [0, 0, 0, 1].
    if (Quaternion::Dot(q, q) < 1e-12f) reader.Fail("'value': a rotation cannot be all zeros");
    return FromQuaternion(q.normalized());
  }
  return {v[0], v[1], v[2], v[3]};
}

}  // namespace

Vector4 ClipCurve::Sample(float time) const {
  // The first key after `time`; the keys are few, and upper_bound allocates nothing.
  const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                      [](float t, const ClipKey& k) { return t < k.time; });
  // Outside the keys a and b are the same key, so the first or last value holds. With keys at 1
  // and 3, time 2.5 gives t = 0.75. Of two keys at the same time the later one counts from that
  // time on, which makes a jump.
  const ClipKey& a = after == keys.begin() ? keys.front() : *(after - 1);
  const ClipKey& b = after == keys.end() ? keys.back() : *after;
  const float span = b.time - a.time;
  // A span of zero means a single key is in play; the test keeps it from being a division by zero.
  const float t = span > 0 ? std::clamp((time - a.time) / span, 0.0f, 1.0f) : 0.0f;
  switch (property) {
    case ClipProperty::Active:
      return a.value;
    case ClipProperty::LocalRotation:
      return FromQuaternion(Quaternion::Slerp(ToQuaternion(a.value), ToQuaternion(b.value), t));
    // Angles are blended as plain numbers and converted afterwards: halfway from 0 to 360 is 180,
    // where blending the two quaternions would not turn at all.
    case ClipProperty::LocalEulerAngles: {
      const Vector4 e = Lerp(a.value, b.value, t);
      return FromQuaternion(Quaternion::Euler(e.x, e.y, e.z));
    }
    default:
      return Lerp(a.value, b.value, t);
  }
}

std::shared_ptr<AnimationClip> AnimationClip::Parse(const Json& json, const std::string& file) {
  AssetReader reader(file);
  reader.RequireObject(json, "a clip");
  auto clip = std::make_shared<AnimationClip>();
  clip->loop = reader.Bool(json, "loop", false);

  float lastKey = 0;
  const Json& curves = reader.Array(json, "curves");
  for (std::size_t c = 0; c < curves.size(); ++c) {
    reader.SetItem("curve " + std::to_string(c));
    const Json& entry = curves[c];
    reader.RequireObject(entry, "a curve");
    ClipCurve curve;
    curve.path = reader.String(entry, "path", "");
    const std::string propertyName = reader.String(entry, "property");
    // Named again now that the property is known, so later failures in this curve show its path
    // and property.
    reader.SetItem("curve " + std::to_string(c) + " ('" + curve.path + "' " + propertyName + ")");
    const auto property = std::find_if(kProperties.begin(), kProperties.end(),
                                       [&](const auto& p) { return propertyName == p.name; });
    if (property == kProperties.end()) reader.Fail("unknown property '" + propertyName + "'");
    curve.property = property->property;
    const Json& keys = reader.Array(entry, "keys");
    if (keys.empty()) reader.Fail("a curve needs at least one key");
    // Kept because SetItem replaces the text; each key's name is built from the curve's and not
    // from the previous key's.
    const std::string curveItem = reader.item();
    for (std::size_t k = 0; k < keys.size(); ++k) {
      reader.SetItem(curveItem + ", key " + std::to_string(k));
      reader.RequireObject(keys[k], "a key");
      ClipKey key;
      key.time = reader.Number(keys[k], "time");
      if (key.time < 0) reader.Fail("'time' must not be negative");
      // Equal times are allowed, as Sample can handle them.
      if (!curve.keys.empty() && key.time < curve.keys.back().time)
        reader.Fail("keys must be in time order");
      key.value = ReadValue(reader, keys[k], *property);
      curve.keys.push_back(key);
    }
    lastKey = std::max(lastKey, curve.keys.back().time);
    clip->curves.push_back(std::move(curve));
  }

  // Without this, a bad 'length' would be reported against the last key read.
  reader.SetItem("");
  // A length past the last key holds the final pose: keys ending at 0.8 with length 1 stand still
  // for 0.2 s.
  clip->length = reader.Number(json, "length", lastKey);
  if (clip->length < 0) reader.Fail("'length' must not be negative");

  const Json& events = reader.Array(json, "events");
  for (std::size_t e = 0; e < events.size(); ++e) {
    reader.SetItem("event " + std::to_string(e));
    reader.RequireObject(events[e], "an event");
    AnimationEvent event;
    event.time = reader.Number(events[e], "time");
    event.functionName = reader.String(events[e], "function");
    event.stringParameter = reader.String(events[e], "string", "");
    event.floatParameter = reader.Number(events[e], "float", 0.0f);
    event.intParameter = reader.Integer(events[e], "int", 0);
    clip->events.push_back(std::move(event));
  }
  // Stable, so events at the same time stay in the file's order.
  std::stable_sort(clip->events.begin(), clip->events.end(),
                   [](const auto& a, const auto& b) { return a.time < b.time; });
  return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::Load(Assets& assets, const std::string& assetPath) {
  return Parse(assets.ReadJson(assetPath), assetPath);
}

}  // namespace engine
