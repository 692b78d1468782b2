#pragma once

#include <memory>
#include <vector>

#include "engine/rendering/Material.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// Draws the MeshFilter's mesh of its object, sub-mesh i with material i (the last one for
// any beyond). Shared materials are the assets; `material()` makes this renderer's own copy
// on first use, so a change to it leaves other renderers alone.
class MeshRenderer : public Behaviour {
  FLAGFALL_REFLECT(MeshRenderer, Behaviour, materials)

 public:
  std::vector<AssetRef<Material>> materials;

  std::shared_ptr<const Material> sharedMaterial() const;
  void SetSharedMaterial(std::shared_ptr<const Material> m, std::size_t index = 0);
  Material& material(std::size_t index = 0);
  std::size_t materialCount() const { return materials.size(); }
  // What is drawn in slot `index`: the instance if there is one, else the shared material.
  const Material* DrawnMaterial(std::size_t index) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Renderer;
  static constexpr std::size_t kUnlisted = ~std::size_t{0};

  std::vector<std::shared_ptr<Material>> _instances;
  std::size_t _listed = kUnlisted;  // its place in the renderer's list while enabled
};

}  // namespace engine
