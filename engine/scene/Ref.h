#pragma once

#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

// A weak reference to a game object or component. It reads as null once its target is
// destroyed, so game code may keep it across frames (a target, a vehicle, the player).
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : _target(target), _alive(target ? target->aliveFlag() : nullptr) {}
  Ref(T& target) : Ref(&target) {}
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const { return _alive && *_alive ? _target : nullptr; }
  T* operator->() const {
    T* target = get();
    assert(target && "dereferencing a null or destroyed Ref");
    return target;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }

  // Two references are equal when they reach the same live object; dead ones equal null.
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

  void Reset() {
    _target = nullptr;
    _alive.reset();
  }

 private:
  T* _target = nullptr;
  std::shared_ptr<const bool> _alive;
};

}  // namespace engine
