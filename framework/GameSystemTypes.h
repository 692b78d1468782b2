#pragma once

#include <map>

#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Subsystem.h"
#include "engine/scene/World.h"
#include "framework/GameSystem.h"
#include "framework/SystemCallbacks.h"

namespace Velmor {

// The per-class record of overridden system callbacks, filled when a system class is
// registered with RegisterGameSystem<T>, read when states build their lists.
class GameSystemTypes : public engine::Subsystem {
 public:
  static GameSystemTypes& Of(engine::World& world);

  void Add(const engine::TypeInfo& type, SystemCallbackMask callbacks) {
    _callbacks[&type] = callbacks;
  }
  // Every callback for a class that was never registered: it may redefine any of them.
  SystemCallbackMask CallbacksOf(const engine::Component& component) const;
  bool IsRegistered(const engine::Component& component) const {
    return _callbacks.contains(&component.type());
  }

 private:
  std::map<const engine::TypeInfo*, SystemCallbackMask> _callbacks;
};

// Registers a system class for scene files and records its overridden callbacks.
template <typename T>
void RegisterGameSystem(engine::World& world) {
  world.types().Register<T>();
  GameSystemTypes::Of(world).Add(engine::TypeOf<T>(), GameSystem::OverriddenCallbacks<T>());
}

}  // namespace Velmor
