/*
 * Sets a world up for rendering: component types go into its type registry, then come the screen
 * size and the Renderer, and the asset loaders are set last because the shader loader needs that
 * Renderer.
 */
#include "engine/rendering/RenderingModule.h"

#include "engine/rendering/Camera.h"
#include "engine/rendering/Light.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/rendering/RenderEnvironment.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Shader.h"
#include "engine/rendering/SpinBob.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/rendering/TerrainRenderer.h"
#include "engine/rendering/Texture.h"
#include "engine/rendering/TrailRenderer.h"
#include "engine/scene/World.h"

namespace engine {

Renderer& InstallRendering(World& world, const RenderingOptions& options) {
  TypeRegistry& types = world.types();
  types.Register<Camera>();
  types.Register<Light>();
  types.Register<MeshFilter>();
  types.Register<MeshRenderer>();
  types.Register<ParticleSystem>();
  types.Register<TrailRenderer>();
  types.Register<SpriteRenderer>();
  types.Register<RenderEnvironment>();
  types.Register<SpinBob>();
  types.Register<TerrainRenderer>();

  // Needed headless too: without a device Render returns before it writes the screen size, so
  // these values stand.
  world.screen().width = options.width;
  world.screen().height = options.height;
  Renderer& renderer = world.AddSubsystem<Renderer>(world, options);

  Assets& assets = world.assets();
  assets.SetLoader<Mesh>(&Mesh::Load);
  assets.SetLoader<Texture>(&Texture::Load);
  assets.SetLoader<Material>(&Material::Load);
  // The renderer is captured by reference, so this loader must not run once the Renderer is gone.
  // Read only gathers the sources; Prepare may throw, and then no shader is returned.
  assets.SetLoader<Shader>([&renderer](Assets& a, const std::string& path) {
    auto shader = Shader::Read(a, path);
    renderer.Prepare(shader);
    return shader;
  });
  return renderer;
}

}  // namespace engine
