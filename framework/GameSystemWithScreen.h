#pragma once

#include "engine/scene/Ref.h"
#include "framework/GameSystem.h"
#include "framework/Injector.h"

namespace Velmor {

// A system that works with one screen, injected as `screen` when a screen of class T is
// registered by the screen manager; otherwise `screen` stays empty.
template <typename T>
class GameSystemWithScreen : public GameSystem {
  FLAGFALL_REFLECT(GameSystemWithScreen, Velmor::GameSystem)

 public:
  void Inject(const Injector& injector) override {
    GameSystem::Inject(injector);
    injector.Field(screen);
  }

 protected:
  engine::Ref<T> screen;
};

}  // namespace Velmor
