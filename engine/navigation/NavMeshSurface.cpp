#include "engine/navigation/NavMeshSurface.h"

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
  NavMesh mesh = NavMesh::BakeFromColliders(world(), mask, settings, cacheFile);
  _loadedFromCache = mesh.loadedFromCache();
  world().log().Info("Navigation mesh '{}': {} tiles, {}", name, mesh.tileCount(),
                     _loadedFromCache ? "from the cache" : "baked");
  navigation->SetNavMesh(std::move(mesh));
  _baked = true;
}

void NavMeshSurface::OnDestroy() {
  if (!_baked) return;
  if (NavigationWorld* navigation = world().GetSubsystem<NavigationWorld>())
    navigation->ClearNavMesh();
}

}  // namespace engine
