/*
 * Keeps the world's Renderer informed of which lights are enabled, and does nothing in a world
 * without one.
 */
#include "engine/rendering/Light.h"

#include "engine/rendering/Renderer.h"
#include "engine/scene/World.h"

namespace engine {

void Light::OnEnable() {
  if (auto* r = world().GetSubsystem<Renderer>()) r->Add(*this);
}

void Light::OnDisable() {
  if (auto* r = world().GetSubsystem<Renderer>()) r->Remove(*this);
}

}  // namespace engine
