#pragma once

#include <stdexcept>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

// The control or panel a screen was given in the scene; a missing one stops the game with the
// object and the field to fix instead of a crash at the first press.
template <typename T>
T& Required(const engine::Ref<T>& ref, const engine::Component& owner, const char* field) {
  if (T* target = ref.get()) return *target;
  throw std::logic_error("'" + owner.gameObject().Path() + "': " + field + " is not set");
}
