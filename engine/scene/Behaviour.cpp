/*
 * Connects a behaviour's enabled flag and coroutines to its world, which does the actual work for
 * both.
 */
#include "engine/scene/Behaviour.h"

#include "engine/scene/World.h"

namespace engine {

void Behaviour::SetEnabled(bool value) {
  // Setting the same value again must not repeat GoLive or GoDead.
  if (_enabled == value) return;
  _enabled = value;
  World& w = world();
  if (value)
    w.GoLive(*this);
  else
    w.GoDead(*this);
}

bool Behaviour::isActiveAndEnabled() const {
  return _enabled && gameObject().activeInHierarchy();
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
  // Only the object's activity counts here, so a disabled behaviour on an active object can still
  // start one; otherwise the caller gets a default handle.
  if (!gameObject().activeInHierarchy()) {
    world().log().Warning("Coroutine couldn't be started because the game object '{}' is inactive",
                          gameObject().name());
    return {};
  }
  return world().routines().Start(*this, std::move(routine));
}

void Behaviour::StopCoroutine(RoutineHandle handle) {
  world().routines().Stop(handle);
}

void Behaviour::StopAllCoroutines() {
  world().routines().StopAll(*this);
}

}  // namespace engine
