#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "engine/scene/CallbackMask.h"

namespace engine {

class Component;
class ReadContext;
class WriteContext;
class RemapTable;

// What the engine knows of one component class: how to make one, read, write and copy its
// fields, which callbacks it overrides and where it stands in the dispatch order.
struct TypeInfo {
  std::string_view name;
  const TypeInfo* base = nullptr;
  std::unique_ptr<Component> (*create)() = nullptr;
  void (*copyFields)(Component& to, const Component& from) = nullptr;
  void (*readFields)(const Json& json, Component& to, ReadContext& context) = nullptr;
  void (*writeFields)(const Component& from, Json& json, const WriteContext& context) = nullptr;
  void (*remapFields)(Component& component, const RemapTable& table) = nullptr;
  std::vector<std::string> fieldNames;  // base class fields first
  CallbackMask callbacks = 0;
  int executionOrder = 0;
  bool isBehaviour = false;

  bool HasField(std::string_view field) const;
  bool IsA(const TypeInfo& other) const;
};

// The type record of a reflected component class (defined in Reflection.h).
template <typename T>
const TypeInfo& TypeOf();

}  // namespace engine
