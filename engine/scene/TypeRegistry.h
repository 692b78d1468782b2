#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/scene/Reflection.h"

namespace engine {

// Component classes by name, for reading scene and prefab files. Each module registers its
// classes once at start-up (see RegisterSceneTypes and the other modules' Register functions).
class TypeRegistry {
 public:
  template <typename T>
  void Register() {
    Add(TypeOf<T>());
  }
  void Add(const TypeInfo& type);
  const TypeInfo* Find(std::string_view name) const;

 private:
  std::map<std::string, const TypeInfo*, std::less<>> _types;
};

}  // namespace engine
