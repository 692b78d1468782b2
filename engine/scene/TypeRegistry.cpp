#include "engine/scene/TypeRegistry.h"

#include <stdexcept>

namespace engine {

void TypeRegistry::Add(const TypeInfo& type) {
  const auto [it, inserted] = _types.emplace(std::string(type.name), &type);
  // Scene files name classes; two classes of one name would make them ambiguous.
  if (!inserted && it->second != &type)
    throw std::logic_error("two component classes are named '" + it->first + "'");
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  const auto it = _types.find(name);
  return it == _types.end() ? nullptr : it->second;
}

}  // namespace engine
