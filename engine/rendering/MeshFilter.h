#pragma once

#include <memory>

#include "engine/rendering/Mesh.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"

namespace engine {

// Which mesh the object's MeshRenderer draws: an asset ("meshes/x.mesh.json") or one built in
// code.
class MeshFilter : public Component {
  FLAGFALL_REFLECT(MeshFilter, Component, mesh)

 public:
  AssetRef<Mesh> mesh;

  const std::shared_ptr<const Mesh>& sharedMesh() const { return mesh.shared(); }
  void SetMesh(std::shared_ptr<const Mesh> m) { mesh = AssetRef<Mesh>("", std::move(m)); }
};

}  // namespace engine
