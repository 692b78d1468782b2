/*
 * Gives the renderer a terrain's patches for an eye point, their triangles and a light texture,
 * keeping each until what it was made from changes. Patches has to run first: it alone compares
 * the terrain with the _built fields and rebuilds. PatchMesh then fills the mesh cache on demand,
 * while LightTexture returns null as long as those fields are out of date.
 */
#include "engine/rendering/TerrainRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/rendering/Renderer.h"
#include "engine/scene/World.h"
#include "engine/terrain/Terrain.h"

namespace engine {

namespace {

// Frames a patch's triangles are kept after their last use: a camera swinging back finds them,
// one flying on leaves nothing piling up.
constexpr std::int64_t kUnusedFrames = 300;

}  // namespace

// The heightmap is compared by address, not by its samples.
bool TerrainRenderer::Current(const Terrain& terrain) const {
  return terrain.heightmap() == _builtFrom && terrain.size() == _builtSize &&
         terrain.heightScale() == _builtScale && cellsPerChunk == _builtCells;
}

const std::vector<TerrainLod::Patch>& TerrainRenderer::Patches(const Vector3& eye,
                                                               float detailScale) {
  const Terrain* terrain = GetComponent<Terrain>();
  if (!terrain || !terrain->heightmap()) {
    _lod = {};
    _meshes.clear();
    _light.reset();
    _builtFrom = nullptr;
    // Selecting from the emptied _lod gives the caller a list without patches, by the same route
    // as the normal case.
    return _lod.Select(eye, 0);
  }
  if (!Current(*terrain)) {
    _builtFrom = terrain->heightmap();
    _builtSize = terrain->size();
    _builtScale = terrain->heightScale();
    _builtCells = cellsPerChunk;
    // Meshes are looked up by patch key alone, so those of the former build must go, or an equal
    // key would bring back old triangles.
    _meshes.clear();
    _lod.Build(*terrain, cellsPerChunk);
    _light.reset();
  }
  // A basemapDistance of 100 with a detailScale of 2 keeps full detail out to 200.
  return _lod.Select(eye, terrain->basemapDistance() * detailScale);
}

const std::shared_ptr<const Mesh>& TerrainRenderer::PatchMesh(const TerrainLod::Patch& patch,
                                                              std::int64_t frame) {
  // Sweeps at most once in 300 frames, so a mesh can outstay the limit: last used in frame 1, it
  // is 299 old at a sweep in frame 300 and goes at the one in frame 600. Meshes handed out earlier
  // in this frame have age 0 and stay, which keeps the returned references valid.
  if (frame - _lastSweep >= kUnusedFrames) {
    _lastSweep = frame;
    std::erase_if(_meshes,
                  [frame](const auto& e) { return frame - e.second.lastUsed > kUnusedFrames; });
  }
  Cached& cached = _meshes[patch.key];
  cached.lastUsed = frame;
  if (!cached.mesh) {
    TerrainMeshChunk chunk = GetComponent<Terrain>()->BuildPatch(patch.patch);
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = std::move(chunk.positions);
    mesh->normals = std::move(chunk.normals);
    mesh->uv = std::move(chunk.uvs);
    mesh->triangles = std::move(chunk.indices);
    mesh->MarkChanged();
    cached.mesh = std::move(mesh);
  }
  return cached.mesh;
}

const std::shared_ptr<const Texture>& TerrainRenderer::LightTexture(const Vector3& sunDirection,
                                                                    const Color& sun,
                                                                    const Color& ambient,
                                                                    const Color& ground) {
  const Terrain* terrain = GetComponent<Terrain>();
  // Held as plain vectors so that one comparison with _litBy covers direction and colours; alpha
  // plays no part.
  const Vector3 litBy[4] = {sunDirection,
                            {sun.r, sun.g, sun.b},
                            {ambient.r, ambient.g, ambient.b},
                            {ground.r, ground.g, ground.b}};
  if (!terrain || !terrain->heightmap() || !Current(*terrain)) {
    _light.reset();
    return _light;
  }
  if (_light && std::equal(litBy, litBy + 4, _litBy)) return _light;
  std::copy(litBy, litBy + 4, _litBy);
  const Vector3 toSun = -sunDirection.normalized();
  const Vector3 sky = litBy[2];
  const Vector3 below = Vector3::Scale(litBy[3], sky) * 1.4f;
  const int n = terrain->resolution();
  std::vector<std::uint8_t> rgba;
  rgba.reserve(std::size_t(n) * std::size_t(n) * 4);
  const auto byte = [](float v) {
    // Halving leaves room for light up to 2: 1.0 is stored as 128, and 2.0 or more as 255.
    return std::uint8_t(std::lround(std::clamp(v * 0.5f, 0.0f, 1.0f) * 255));
  };
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      const Vector3 normal = terrain->NormalAt(x, z);
      // The normal's y picks the hemisphere blend: 1 gives all sky, 0 an even mix, -1 all ground.
      // The max keeps slopes facing away from the sun from losing light.
      const Vector3 light = Vector3::Lerp(below, sky, normal.y * 0.5f + 0.5f) +
                            litBy[1] * std::max(Vector3::Dot(normal, toSun), 0.0f);
      rgba.insert(rgba.end(), {byte(light.x), byte(light.y), byte(light.z), 255});
    }
  auto texture = std::make_shared<Texture>(Image::FromRgba(n, n, std::move(rgba)));
  // With repeating, filtering at one border would mix in texels from the opposite one.
  texture->clamp = true;
  texture->mipmaps = false;  // smooth, and spread over most of the screen: every read counts
  _light = std::move(texture);
  return _light;
}

void TerrainRenderer::OnEnable() {
  if (auto* r = world().GetSubsystem<Renderer>()) r->Add(*this);
}

// The renderer holds a bare pointer, so it must be dropped when the component goes out of use.
void TerrainRenderer::OnDisable() {
  if (auto* r = world().GetSubsystem<Renderer>()) r->Remove(*this);
}

}  // namespace engine
