/*
 * Keeps the environment in the world's Renderer list from enable to disable; in a world without a
 * Renderer both calls do nothing.
 */
#include "engine/rendering/RenderEnvironment.h"

#include "engine/rendering/Renderer.h"
#include "engine/scene/World.h"

namespace engine {

void RenderEnvironment::OnEnable() {
  if (auto* r = world().GetSubsystem<Renderer>()) r->Add(*this);
}

void RenderEnvironment::OnDisable() {
  if (auto* r = world().GetSubsystem<Renderer>()) r->Remove(*this);
}

}  // namespace engine
