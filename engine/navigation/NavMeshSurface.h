#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// The navigation mesh of a scene: at its first frame it bakes the solid colliders of the named
// layers (or loads the bake from the cache in the data folder, "navmesh/<cacheName>.navmesh",
// when the geometry and settings are unchanged) and hands it to the navigation subsystem. A map
// scene holds one; it runs in Start so that every collider of the scene is in place.
class NavMeshSurface : public Behaviour {
  FLAGFALL_REFLECT(NavMeshSurface, Behaviour, _layers, _cacheName, _shippedMesh, _agentRadius,
                   _agentHeight, _agentMaxClimb, _agentMaxSlope, _cellSize, _cellHeight)

 public:
  void Start() override;
  void OnDestroy() override;

  bool baked() const { return _baked; }
  bool loadedFromCache() const { return _loadedFromCache; }

 private:
  void SeedCache(const std::filesystem::path& cacheFile) const;

  std::vector<std::string> _layers{"Ground", "Environment"};
  std::string _cacheName;
  // A mesh baked ahead and shipped with the map (an asset path): it seeds the data folder's
  // cache, so a first start loads rather than bakes while the map is unchanged.
  std::string _shippedMesh;
  float _agentRadius = NavMeshBuildSettings{}.agentRadius;
  float _agentHeight = NavMeshBuildSettings{}.agentHeight;
  float _agentMaxClimb = NavMeshBuildSettings{}.agentMaxClimb;
  float _agentMaxSlope = NavMeshBuildSettings{}.agentMaxSlope;
  float _cellSize = NavMeshBuildSettings{}.cellSize;
  float _cellHeight = NavMeshBuildSettings{}.cellHeight;
  bool _baked = false;
  bool _loadedFromCache = false;
};

}  // namespace engine
