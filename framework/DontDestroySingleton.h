#pragma once

#include "framework/Singleton.h"

namespace Velmor {

// The oldest instance wins: a newcomer destroys its own object, and the survivor lives on across
// scene loads as a root object.
template <typename T>
class DontDestroySingleton : public Singleton<T> {
  FLAGFALL_REFLECT(DontDestroySingleton, Velmor::Singleton<T>)

 public:
  void Awake() override {
    engine::World& w = this->world();
    if (Singleton<T>::Instance(w)) {
      // Deferred to the end of the frame: the engine is still waking this very object.
      w.Destroy(this->gameObject());
      return;
    }
    this->SetInstance(static_cast<T*>(this));
    this->transform().SetParent(nullptr);
    w.DontDestroyOnLoad(this->gameObject());
  }
};

}  // namespace Velmor
