/*
 * Turns the named collider layers into one mask, gets a mesh for them through a cache file, and
 * gives that mesh to the world's navigation subsystem. A shipped mesh, if one is set, is copied
 * into the cache's place before the bake looks there. Failing to copy it costs only a warning,
 * while a missing subsystem or unknown layer ends the start with no mesh set. Destruction clears
 * the subsystem's mesh only if this start got as far as setting one.
 */
#include "engine/navigation/NavMeshSurface.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/AssetStream.h"
#include "engine/core/LoadError.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/scene/World.h"

namespace engine {

void NavMeshSurface::Start() {
  NavigationWorld* navigation = world().GetSubsystem<NavigationWorld>();
  if (!navigation) {
    world().log().Error("NavMeshSurface on '{}': navigation is not installed", gameObject().Path());
    return;
  }
  std::uint32_t mask = 0;
  for (const auto& name : _layers) {
    const int layer = world().layers().NameToLayer(name);
    if (layer < 0) {
      world().log().Error("NavMeshSurface on '{}': no layer named '{}'", gameObject().Path(), name);
      return;
    }
    // One bit per layer, so layers 0 and 3 give 1 | 8 = 9; a name listed twice changes nothing.
    mask |= 1u << layer;
  }
  NavMeshBuildSettings settings;
  settings.agentRadius = _agentRadius;
  settings.agentHeight = _agentHeight;
  settings.agentMaxClimb = _agentMaxClimb;
  settings.agentMaxSlope = _agentMaxSlope;
  settings.cellSize = _cellSize;
  settings.cellHeight = _cellHeight;
  const std::string name = _cacheName.empty() ? world().activeScene().name() : _cacheName;
  const auto cacheFile = world().persistentDataPath() / "navmesh" / (name + ".navmesh");
  if (!_shippedMesh.empty()) SeedCache(cacheFile);
  NavMesh mesh = NavMesh::BakeFromColliders(world(), mask, settings, cacheFile);
  _loadedFromCache = mesh.loadedFromCache();
  world().log().Info("Navigation mesh '{}': {} tiles, {}", name, mesh.tileCount(),
                     _loadedFromCache ? "from the cache" : "baked");
  // The mesh is moved away here, so its tile count and cache flag are read above.
  navigation->SetNavMesh(std::move(mesh));
  _baked = true;
}

void NavMeshSurface::SeedCache(const std::filesystem::path& cacheFile) const {
  namespace fs = std::filesystem;
  std::error_code error;
  // An existing cache file is left alone, even if it differs from the shipped mesh.
  if (fs::exists(cacheFile, error)) return;
  const fs::path shipped = world().assets().Resolve(_shippedMesh);
  if (!AssetStream::Exists(shipped)) {
    world().log().Warning("NavMeshSurface on '{}': no shipped mesh at {}", gameObject().Path(),
                          shipped.string());
    return;
  }
  // Read through the asset stream (on a phone the mesh is inside the APK) and written whole
  // under another name first: a cut-short copy never passes for the cache.
  fs::create_directories(cacheFile.parent_path(), error);
  const fs::path partial = cacheFile.string() + ".part";
  std::string why;
  try {
    const std::vector<std::uint8_t> bytes = AssetStream::ReadBytes(shipped);
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the last buffered bytes, so the check below also catches a write that fails
    // only now, as well as a file that never opened.
    out.close();
    if (!out) why = "cannot write " + partial.string();
  } catch (const LoadError& e) {
    why = e.what();
  }
  if (why.empty()) {
    fs::rename(partial, cacheFile, error);
    if (error) why = error.message();
  }
  if (!why.empty()) {
    world().log().Warning("NavMeshSurface on '{}': could not copy {} to {}: {}",
                          gameObject().Path(), shipped.string(), cacheFile.string(), why);
    fs::remove(partial, error);
  }
}

void NavMeshSurface::OnDestroy() {
  // After an early return from Start, a mesh set by other code stays in place.
  if (!_baked) return;
  if (NavigationWorld* navigation = world().GetSubsystem<NavigationWorld>())
    navigation->ClearNavMesh();
}

}  // namespace engine
