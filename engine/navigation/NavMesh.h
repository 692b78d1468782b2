#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include <recastnavigation/DetourNavMesh.h>

#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshBuildInput.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/navigation/NavMeshPath.h"

class dtNavMeshQuery;

namespace engine {

class Log;
class World;

// A loaded navigation mesh and the queries on it. Made by baking triangles, from a cache file,
// or from the colliders of a world; given to NavigationWorld for the agents to walk on.
class NavMesh {
 public:
  static constexpr std::uint32_t kAllAreas = 0xffffffffu;

  // Throws NavMeshBuildError when the data does not add up or Detour refuses it.
  explicit NavMesh(const NavMeshData& data);
  ~NavMesh();
  NavMesh(NavMesh&&) noexcept;
  NavMesh& operator=(NavMesh&&) noexcept;

  // Bakes at once. Throws NavMeshBuildError for empty or malformed geometry.
  static NavMesh Build(const NavMeshBuildInput& input);
  // Loads `cacheFile` when it was baked from the same input, otherwise bakes and rewrites it.
  // A stale, unreadable or damaged file is rebuilt with a warning naming it.
  static NavMesh LoadOrBuild(const NavMeshBuildInput& input, const std::filesystem::path& cacheFile,
                             Log& log);

  // Bakes the solid, enabled colliders of the world's physics on the layers of the mask (the
  // map's ground and scenery), through `cacheFile` when one is given. Throws
  // NavMeshBuildError when the world has no physics or no such collider.
  static NavMesh BakeFromColliders(World& world, std::uint32_t layerMask,
                                   const NavMeshBuildSettings& settings,
                                   const std::filesystem::path& cacheFile = {});

  // True when the mesh came from the cache file rather than a bake.
  bool loadedFromCache() const { return _loadedFromCache; }
  int tileCount() const;

  // The nearest point of the mesh within maxDistance of `source` on polygons whose area bit is
  // in areaMask.
  bool SamplePosition(const Vector3& source, float maxDistance, NavMeshHit& hit,
                      std::uint32_t areaMask = kAllAreas) const;
  // A path between the mesh points nearest to `from` and `to`. False (and an Invalid path) when
  // either end is off the mesh; a Partial path ends as close to `to` as the mesh allows.
  bool CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path,
                     std::uint32_t areaMask = kAllAreas) const;

  const dtNavMesh& detour() const { return *_mesh; }
  dtNavMesh& detour() { return *_mesh; }
  dtNavMeshQuery& query() const { return *_query; }

 private:
  struct MeshDeleter {
    void operator()(dtNavMesh* mesh) const;
  };
  struct QueryDeleter {
    void operator()(dtNavMeshQuery* query) const;
  };

  std::unique_ptr<dtNavMesh, MeshDeleter> _mesh;
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> _query;
  mutable std::vector<dtPolyRef> _polys;  // scratch for path searches
  mutable std::vector<float> _straight;
  bool _loadedFromCache = false;
};

}  // namespace engine
