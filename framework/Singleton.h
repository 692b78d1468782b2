#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"
#include "framework/SingletonRegistry.h"

namespace Velmor {

// Base of a component of which one instance lives at a time. The newest instance wins: when one
// wakes it destroys every other active instance's object and becomes the instance.
template <typename T>
class Singleton : public engine::Behaviour {
  FLAGFALL_REFLECT(Singleton, engine::Behaviour)

 public:
  // The live instance in `world`, or null.
  static T* Instance(engine::World& world) { return SingletonRegistry::Of(world).Find<T>(); }

  void Awake() override {
    engine::World& w = world();
    for (T* other : w.template FindObjectsOfType<T>()) {
      if (other == static_cast<Behaviour*>(this)) continue;
      w.log().Error("Found duplicate Singleton in scene hierarchy. Type of: " +
                    std::string(T::kReflectName) + " and GO name: " + other->name() + "!");
      w.DestroyImmediate(other->gameObject());
    }
    SetInstance(static_cast<T*>(this));
  }

  void OnDestroy() override { SingletonRegistry::Of(world()).Clear(static_cast<T*>(this)); }

 protected:
  void SetInstance(T* instance) { SingletonRegistry::Of(world()).Set(instance); }
};

}  // namespace Velmor
