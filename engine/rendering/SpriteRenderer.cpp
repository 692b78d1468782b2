/*
 * Keeps the sprite in the world's Renderer list from enable to disable; without a Renderer both
 * calls do nothing.
 */
#include "engine/rendering/SpriteRenderer.h"

#include "engine/rendering/Renderer.h"
#include "engine/scene/World.h"

namespace engine {

void SpriteRenderer::OnEnable() {
  if (auto* r = world().GetSubsystem<Renderer>()) r->Add(*this);
}

void SpriteRenderer::OnDisable() {
  if (auto* r = world().GetSubsystem<Renderer>()) r->Remove(*this);
}

}  // namespace engine
