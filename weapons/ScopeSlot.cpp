/*
 * Turns a gun's scope and sight settings into what is shown on the model and into the sight it
 * aims with. SetUp gathers the renderers into arrays that run parallel to the slots, then makes
 * one pass that switches models and picks the sight. Null renderers are skipped, but a chosen slot
 * still sets the sight without its model.
 */
#include "weapons/ScopeSlot.h"

#include <algorithm>

#include "engine/core/Log.h"

#include "engine/math/Vector3.h"
#include "weapons/ScopeRenderers.h"

ScopeSlot::Sight ScopeSlot::SetUp(const std::array<ScopeSlot, 4>& slots, bool ironSights,
                                  float ironSightsFov, bool showIronSights,
                                  const ScopeRenderers& renderers, engine::Log* log) {
  const auto chosen = [](const ScopeSlot& slot) { return slot.chosen; };
  if (log && ironSights && std::any_of(slots.begin(), slots.end(), chosen))
    log->Info(
        "Only use one scope attachment, animations won't work properly if several scope "
        "attachments are being used");
  const ScopeRenderers& r = renderers;
  if (engine::MeshRenderer* iron = r.ironSightsRenderer.get()) iron->SetEnabled(showIronSights);
  const std::array<engine::MeshRenderer*, 4> scopes = {
      r.scope1Renderer.get(), r.scope2Renderer.get(), r.scope3Renderer.get(),
      r.scope4Renderer.get()};
  const std::array<engine::GameObject*, 4> lenses = {
      r.scope1RenderMesh.get(), r.scope2RenderMesh.get(), r.scope3RenderMesh.get(),
      r.scope4RenderMesh.get()};
  const std::array<engine::SpriteRenderer*, 4> reticles = {
      r.scope1SpriteRenderer.get(), r.scope2SpriteRenderer.get(), r.scope3SpriteRenderer.get(),
      r.scope4SpriteRenderer.get()};
  // With neither iron sights nor a scope chosen, the sight goes back with fov 0 and empty names.
  Sight sight;
  if (ironSights) sight = {ironSightsFov, "Aim", "Aim Fire"};
  // Each chosen slot overwrites the sight, so order decides: with slots 1 and 3 chosen, "Aim Scope
  // 3" remains.
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const ScopeSlot& slot = slots[i];
    if (engine::MeshRenderer* scope = scopes[i]) {
      scope->SetEnabled(slot.chosen);
      if (lenses[i]) lenses[i]->SetActive(slot.chosen);
      if (slot.chosen && reticles[i]) {
        reticles[i]->sprite = slot.texture;
        reticles[i]->transform().SetLocalScale(engine::Vector3::one() * slot.textureSize);
      }
    }
    if (!slot.chosen) continue;
    // Slots count from 0 but animator names from 1: index 1 gives "Aim Scope 2" and "Aim Fire
    // Scope 2".
    const std::string number = std::to_string(i + 1);
    sight = {slot.aimFov, "Aim Scope " + number, "Aim Fire Scope " + number};
    if (reticles[i]) reticles[i]->SetEnabled(true);
  }
  return sight;
}
