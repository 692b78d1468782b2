/*
 * Reads members of a JSON object with their types checked. The typed reads look a member up
 * through Member, test its JSON type and convert it, and a failed check ends in Fail, which throws
 * LoadError. The message carries the current item, so set that before reading from it.
 */
#include "engine/animation/AssetReader.h"

#include <cmath>

#include "engine/core/LoadError.h"

namespace engine {

namespace {

// Numbers and strings show their value, such as number 3; other types give only their type name,
// which keeps a large object or array out of the message.
std::string Describe(const Json& j) {
  if (j.is_number() || j.is_string()) return std::string(j.type_name()) + " " + j.dump();
  return j.type_name();
}

}  // namespace

void AssetReader::Fail(std::string_view what) const {
  std::string message = _file + ": ";
  if (!_item.empty()) message += _item + ": ";
  message += what;
  throw LoadError(message);
}

void AssetReader::RequireObject(const Json& j, std::string_view what) const {
  if (!j.is_object()) Fail("expected " + std::string(what) + " as an object, got " + Describe(j));
}

// Null means the key is absent. The pointer refers into the object, so it must not outlive it.
const Json* AssetReader::Member(const Json& object, const char* key) const {
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

void AssetReader::Expected(const char* key, const char* what, const Json& found) const {
  Fail(std::string("'") + key + "': expected " + what + ", got " + Describe(found));
}

const Json& AssetReader::Array(const Json& object, const char* key) const {
  // Static, so that the reference returned for a missing member stays valid after the call.
  static const Json kEmpty = Json::array();
  const Json* j = Member(object, key);
  if (!j) return kEmpty;
  if (!j->is_array()) Expected(key, "an array", *j);
  return *j;
}

std::string AssetReader::String(const Json& object, const char* key) const {
  const Json* j = Member(object, key);
  if (!j) Fail(std::string("missing '") + key + "'");
  if (!j->is_string()) Expected(key, "a string", *j);
  return j->get<std::string>();
}

// The fallback covers only an absent member; one of the wrong type still fails.
std::string AssetReader::String(const Json& object, const char* key, std::string fallback) const {
  return Member(object, key) ? String(object, key) : fallback;
}

float AssetReader::Number(const Json& object, const char* key) const {
  const Json* j = Member(object, key);
  if (!j) Fail(std::string("missing '") + key + "'");
  if (!j->is_number()) Expected(key, "a number", *j);
  const float value = j->get<float>();
  // A number can be valid JSON yet too large for a float: 1e39 turns into infinity and is refused
  // here.
  if (!std::isfinite(value)) Expected(key, "a finite number", *j);
  return value;
}

float AssetReader::Number(const Json& object, const char* key, float fallback) const {
  return Member(object, key) ? Number(object, key) : fallback;
}

int AssetReader::Integer(const Json& object, const char* key, int fallback) const {
  const Json* j = Member(object, key);
  if (!j) return fallback;
  if (!j->is_number_integer()) Expected(key, "a whole number", *j);
  return j->get<int>();
}

bool AssetReader::Bool(const Json& object, const char* key, bool fallback) const {
  const Json* j = Member(object, key);
  if (!j) return fallback;
  if (!j->is_boolean()) Expected(key, "true or false", *j);
  return j->get<bool>();
}

}  // namespace engine
