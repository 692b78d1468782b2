#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

class Object;

// From each object of an original hierarchy to its copy, so that references inside a copy
// made by Instantiate point into the copy.
class RemapTable {
 public:
  void Reserve(std::size_t n) { _pairs.reserve(n); }
  // Kept sorted by original, in one block: a hierarchy has a few hundred entries at most, and a
  // node for each would cost an allocation per copied object and component.
  void Add(const Object* original, Object* copy) {
    const auto it = LowerBound(original);
    if (it != _pairs.end() && it->first == original) return;  // the first copy stays
    _pairs.insert(it, {original, copy});
  }
  Object* Find(const Object* original) const {
    const auto it = LowerBound(original);
    return it != _pairs.end() && it->first == original ? it->second : nullptr;
  }

 private:
  using Pair = std::pair<const Object*, Object*>;

  std::vector<Pair>::const_iterator LowerBound(const Object* original) const {
    return std::lower_bound(
        _pairs.begin(), _pairs.end(), original,
        [](const Pair& p, const Object* o) { return std::less<const Object*>{}(p.first, o); });
  }

  std::vector<Pair> _pairs;
};

}  // namespace engine
