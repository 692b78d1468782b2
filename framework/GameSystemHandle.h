#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "framework/IGameSystem.h"
#include "framework/SystemCallbacks.h"

namespace Velmor {

// A system as a state keeps it: the component (to know whether it still lives), its system
// interface and the callbacks its class overrides.
struct GameSystemHandle {
  engine::Ref<engine::Component> component;
  IGameSystem* system = nullptr;
  SystemCallbackMask callbacks = 0;

  // Null once the component is destroyed.
  IGameSystem* get() const { return component ? system : nullptr; }
};

}  // namespace Velmor
