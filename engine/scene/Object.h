#pragma once

#include <memory>

namespace engine {

// Base of game objects and components: an identity and a liveness flag that weak references
// (`Ref<T>`) read, so that anything kept across frames reads as null once it is destroyed.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  int GetInstanceID() const { return _instanceId; }
  std::shared_ptr<const bool> aliveFlag() const { return _alive; }

 private:
  std::shared_ptr<bool> _alive;
  int _instanceId;
};

}  // namespace engine
