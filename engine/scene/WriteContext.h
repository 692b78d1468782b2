#pragma once

#include <string>

namespace engine {

class GameObject;

// Writing fields: references are written as paths from the hierarchy being written.
class WriteContext {
 public:
  explicit WriteContext(const GameObject* root = nullptr) : _root(root) {}
  // The path of `object` from the written root ("Root/Child"), or empty if outside it.
  std::string PathOf(const GameObject* object) const;

 private:
  const GameObject* _root;
};

}  // namespace engine
