/*
 * Picks the material for each sub-mesh from two parallel lists, the shared references and this
 * renderer's private copies, where a copy wins while it exists. Both lists grow on demand and need
 * not be equally long. Enabling adds the component to the world's Renderer and disabling takes it
 * out; in a world without one, both do nothing.
 */
#include "engine/rendering/MeshRenderer.h"

#include "engine/rendering/Renderer.h"
#include "engine/scene/World.h"

namespace engine {

std::shared_ptr<const Material> MeshRenderer::sharedMaterial() const {
  return materials.empty() ? nullptr : materials.front().shared();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<const Material> m, std::size_t index) {
  if (materials.size() <= index) materials.resize(index + 1);
  materials[index] = AssetRef<Material>("", std::move(m));
  // An old copy would still win in DrawnMaterial and hide the new material.
  if (index < _instances.size()) _instances[index].reset();
}

Material& MeshRenderer::material(std::size_t index) {
  if (materials.size() <= index) materials.resize(index + 1);
  if (_instances.size() <= index) _instances.resize(index + 1);
  if (!_instances[index])
    _instances[index] = materials[index] ? std::make_shared<Material>(*materials[index])
                                         : std::make_shared<Material>();
  return *_instances[index];
}

const Material* MeshRenderer::DrawnMaterial(std::size_t index) const {
  if (materials.empty()) return nullptr;
  if (index >= materials.size()) index = materials.size() - 1;
  if (index < _instances.size() && _instances[index]) return _instances[index].get();
  return materials[index].get();
}

void MeshRenderer::OnEnable() {
  if (auto* r = world().GetSubsystem<Renderer>()) r->Add(*this);
}

void MeshRenderer::OnDisable() {
  if (auto* r = world().GetSubsystem<Renderer>()) r->Remove(*this);
}

}  // namespace engine
