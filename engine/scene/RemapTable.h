#pragma once

#include <unordered_map>

namespace engine {

class Object;

// From each object of an original hierarchy to its copy, so that references inside a copy
// made by Instantiate point into the copy.
class RemapTable {
 public:
  void Reserve(std::size_t n) { _map.reserve(n); }
  void Add(const Object* original, Object* copy) { _map.emplace(original, copy); }
  Object* Find(const Object* original) const {
    const auto it = _map.find(original);
    return it == _map.end() ? nullptr : it->second;
  }

 private:
  std::unordered_map<const Object*, Object*> _map;
};

}  // namespace engine
