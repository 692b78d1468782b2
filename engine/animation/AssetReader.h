#pragma once

#include <string>
#include <string_view>

#include "engine/core/Json.h"

namespace engine {

// Typed reads out of an animation asset's JSON. Every failure is one LoadError that names the
// file and the item being read ("layer 'Base', state 'Run'"), so a bad file is easy to fix.
class AssetReader {
 public:
  explicit AssetReader(std::string file) : _file(std::move(file)) {}

  const std::string& file() const { return _file; }
  // What is being read now; part of every message.
  void SetItem(std::string item) { _item = std::move(item); }
  const std::string& item() const { return _item; }

  [[noreturn]] void Fail(std::string_view what) const;

  void RequireObject(const Json& j, std::string_view what) const;
  // An array member; a missing one reads as empty.
  const Json& Array(const Json& object, const char* key) const;
  std::string String(const Json& object, const char* key) const;
  std::string String(const Json& object, const char* key, std::string fallback) const;
  float Number(const Json& object, const char* key) const;
  float Number(const Json& object, const char* key, float fallback) const;
  int Integer(const Json& object, const char* key, int fallback) const;
  bool Bool(const Json& object, const char* key, bool fallback) const;

 private:
  const Json* Member(const Json& object, const char* key) const;
  [[noreturn]] void Expected(const char* key, const char* what, const Json& found) const;

  std::string _file;
  std::string _item;
};

}  // namespace engine
