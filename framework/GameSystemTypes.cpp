/*
 * Keeps one callback record per World, created on first request and keyed by the address of a
 * class's type info.
 */
#include "framework/GameSystemTypes.h"

namespace Velmor {

GameSystemTypes& GameSystemTypes::Of(engine::World& world) {
  if (auto* types = world.GetSubsystem<GameSystemTypes>()) return *types;
  return world.AddSubsystem<GameSystemTypes>();
}

SystemCallbackMask GameSystemTypes::CallbacksOf(const engine::Component& component) const {
  const auto it = _callbacks.find(&component.type());
  return it == _callbacks.end() ? kAllSystemCallbacks : it->second;
}

}  // namespace Velmor
