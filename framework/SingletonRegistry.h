#pragma once

#include <map>
#include <typeindex>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Subsystem.h"

namespace engine {
class World;
}

namespace Velmor {

// The one live instance of each framework root class in a World (Bootstrap, the screen
// manager). Kept per World instead of in statics, so that two worlds (two tests) never see
// each other's instances; a destroyed instance reads as none.
class SingletonRegistry : public engine::Subsystem {
 public:
  // Adds the registry to the world on first use.
  static SingletonRegistry& Of(engine::World& world);

  template <typename T>
  T* Find() const {
    const auto it = _instances.find(std::type_index(typeid(T)));
    return it == _instances.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  template <typename T>
  void Set(T* instance) {
    _instances[std::type_index(typeid(T))] = engine::Ref<engine::Component>(instance);
  }

  // Forgets `instance` if it is the one registered for T.
  template <typename T>
  void Clear(const T* instance) {
    const auto it = _instances.find(std::type_index(typeid(T)));
    if (it != _instances.end() && it->second.get() == instance) _instances.erase(it);
  }

 private:
  std::map<std::type_index, engine::Ref<engine::Component>> _instances;
};

}  // namespace Velmor
