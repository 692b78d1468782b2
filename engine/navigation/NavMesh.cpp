/*
 * Turns baked tile data into a live Detour mesh and answers point and path queries on it. The data
 * comes from a bake, from the cache file or from a world's colliders, and every route ends in the
 * constructor, which checks it, copies the tiles into Detour's memory and then sets up the query.
 * SamplePosition and CalculatePath work through that query and limit themselves to polygons
 * allowed by an area mask. CalculatePath also writes to buffers kept in the object, so path
 * searches on one NavMesh must run one at a time.
 */
#include "engine/navigation/NavMesh.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/navigation/NavMeshBuildError.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshCache.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

constexpr int kMaxQueryNodes = 4096;
// A corridor of more polygons than this is cut short; its last polygon is then not the goal's, so
// CalculatePath reports it as Partial.
constexpr int kMaxPathPolys = 2048;
constexpr int kMaxCorners = 512;
// How far from the mesh the two ends of a path query may be.
constexpr float kPathEndHalfExtents[3] = {2.0f, 4.0f, 2.0f};

// Detour keeps 16 flag bits per polygon and passes one that shares a bit with the include flags,
// so only the low half of the mask counts: kAllAreas becomes 0xffff. A mask of 0 matches nothing.
dtQueryFilter Filter(std::uint32_t areaMask) {
  dtQueryFilter filter;
  filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffffu));
  filter.setExcludeFlags(0);
  return filter;
}

}  // namespace

// The object comes from Detour's allocator, so a plain delete would not match it.
void NavMesh::MeshDeleter::operator()(dtNavMesh* mesh) const {
  dtFreeNavMesh(mesh);
}
void NavMesh::QueryDeleter::operator()(dtNavMeshQuery* query) const {
  dtFreeNavMeshQuery(query);
}

// A throw at any step releases what was made so far, since both Detour objects are already held by
// their unique_ptr members.
NavMesh::NavMesh(const NavMeshData& data) : _mesh(dtAllocNavMesh()), _query(dtAllocNavMeshQuery()) {
  if (!_mesh || !_query) throw NavMeshBuildError("navigation mesh: out of memory");
  // Detour reads and writes wherever a tile's counts and indices point.
  if (const std::string problem = data.Problem(); !problem.empty())
    throw NavMeshBuildError("navigation mesh: " + problem);
  dtNavMeshParams params{};
  std::memcpy(params.orig, data.origin, sizeof(params.orig));
  params.tileWidth = data.tileWidth;
  params.tileHeight = data.tileHeight;
  params.maxTiles = data.maxTiles;
  params.maxPolys = data.maxPolys;
  if (dtStatusFailed(_mesh->init(&params)))
    throw NavMeshBuildError("navigation mesh: Detour refused the tile grid");
  for (const auto& tile : data.tiles) {
    // Detour frees tile memory itself, so it must come from its allocator.
    auto* bytes = static_cast<unsigned char*>(dtAlloc(tile.bytes.size(), DT_ALLOC_PERM));
    if (!bytes) throw NavMeshBuildError("navigation mesh: out of memory");
    std::memcpy(bytes, tile.bytes.data(), tile.bytes.size());
    // With DT_TILE_FREE_DATA the mesh owns the bytes, but only once addTile succeeds. After a
    // refusal they are still ours and must be freed before the throw.
    if (dtStatusFailed(_mesh->addTile(bytes, static_cast<int>(tile.bytes.size()), DT_TILE_FREE_DATA,
                                      0, nullptr))) {
      dtFree(bytes);
      throw NavMeshBuildError("navigation mesh: Detour refused tile " + std::to_string(tile.x) +
                              "," + std::to_string(tile.y));
    }
  }
  // The query keeps a raw pointer to the mesh, so the mesh must outlive it.
  if (dtStatusFailed(_query->init(_mesh.get(), kMaxQueryNodes)))
    throw NavMeshBuildError("navigation mesh: the query could not be set up");
  // Sized once, because the searches pass these buffers to Detour with the same two limits.
  // Corners take three floats each: 512 * 3 = 1536.
  _polys.resize(kMaxPathPolys);
  _straight.resize(kMaxCorners * 3);
}

NavMesh::~NavMesh() = default;
// Moving hands over the heap objects themselves, so the query's pointer to its mesh stays valid.
// The moved-from NavMesh holds neither and must not be queried.
NavMesh::NavMesh(NavMesh&&) noexcept = default;
NavMesh& NavMesh::operator=(NavMesh&&) noexcept = default;

NavMesh NavMesh::Build(const NavMeshBuildInput& input) {
  return NavMesh(NavMeshBuilder::Build(input));
}

// Trouble with the cache file costs a bake and a log line, never the mesh; only a failing bake
// throws out of here.
NavMesh NavMesh::LoadOrBuild(const NavMeshBuildInput& input, const std::filesystem::path& cacheFile,
                             Log& log) {
  const std::uint64_t hash = NavMeshCache::Hash(input);
  auto cached = NavMeshCache::Read(cacheFile, hash);
  if (cached.data) {
    try {
      NavMesh mesh(*cached.data);
      mesh._loadedFromCache = true;
      return mesh;
    } catch (const NavMeshBuildError& e) {
      // Worded to follow the file name in the warning below, like the problems Read returns.
      cached.problem = std::string("holds tiles Detour refused (") + e.what() + ")";
    }
  }
  if (cached.missing)
    log.Info("Navigation cache {} is missing; baking the navigation mesh", cacheFile.string());
  else
    log.Warning("Navigation cache {} {}; rebuilding it", cacheFile.string(), cached.problem);

  const NavMeshData data = NavMeshBuilder::Build(input);
  // Made before the cache is written, so data that Detour refuses throws here and never reaches
  // the file.
  NavMesh mesh(data);
  const std::string problem = NavMeshCache::Write(cacheFile, hash, data);
  if (!problem.empty())
    log.Warning("Navigation cache {} {}; the mesh is baked again next time", cacheFile.string(),
                problem);
  return mesh;
}

NavMesh NavMesh::BakeFromColliders(World& world, std::uint32_t layerMask,
                                   const NavMeshBuildSettings& settings,
                                   const std::filesystem::path& cacheFile) {
  const PhysicsWorld* physics = world.GetSubsystem<PhysicsWorld>();
  if (!physics)
    throw NavMeshBuildError("navigation mesh: the world has no physics to bake colliders from");
  NavMeshBuildInput input;
  input.settings = settings;
  physics->CollectGeometry(layerMask, input.vertices, input.indices);
  // Checked here rather than left to the builder, so that the error can name the layer mask.
  if (input.indices.empty())
    throw NavMeshBuildError(fmt::format(
        "navigation mesh: no geometry to bake (no solid collider on the layers of mask {:#x})",
        layerMask));
  return cacheFile.empty() ? Build(input) : LoadOrBuild(input, cacheFile, world.log());
}

int NavMesh::tileCount() const {
  int count = 0;
  const dtNavMesh& mesh = *_mesh;
  // getMaxTiles is the number of slots in the grid, not of tiles in use; an unfilled slot has no
  // header.
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    if (tile && tile->header && tile->dataSize > 0) ++count;
  }
  return count;
}

bool NavMesh::SamplePosition(const Vector3& source, float maxDistance, NavMeshHit& hit,
                             std::uint32_t areaMask) const {
  hit = NavMeshHit{};
  // Written as a negation so that NaN is turned away along with zero and negative distances.
  if (!(maxDistance > 0)) return false;
  const dtQueryFilter filter = Filter(areaMask);
  const float center[3] = {source.x, source.y, source.z};
  const float extents[3] = {maxDistance, maxDistance, maxDistance};
  dtPolyRef ref = 0;
  float nearest[3];
  // Finding nothing in the box is a success to Detour, which then leaves the reference at 0, so
  // both are tested.
  if (dtStatusFailed(_query->findNearestPoly(center, extents, &filter, &ref, nearest)) || !ref)
    return false;
  const Vector3 point{nearest[0], nearest[1], nearest[2]};
  const float distance = Vector3::Distance(point, source);
  // The search box is a cube whose corners lie farther away than maxDistance. With a limit of 2, a
  // point 1.5 off in both x and z is inside the box but 2.12 away, and is rejected.
  if (distance > maxDistance) return false;
  unsigned char area = 0;
  _mesh->getPolyArea(ref, &area);
  // The hit reports its area as a mask bit, so area 3 gives 8. The constructor's check has refused
  // areas above 15.
  hit = NavMeshHit{point, distance, 1u << area, true};
  return true;
}

bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path,
                            std::uint32_t areaMask) const {
  // Cleared first, so every early return leaves an Invalid path without corners from an earlier
  // call.
  path.corners.clear();
  path.status = NavMeshPathStatus::Invalid;
  const dtQueryFilter filter = Filter(areaMask);
  const float start[3] = {from.x, from.y, from.z};
  const float goal[3] = {to.x, to.y, to.z};
  dtPolyRef startRef = 0;
  dtPolyRef endRef = 0;
  float startPos[3];
  float endPos[3];
  // The statuses can be ignored: a failed search and an empty one both leave the reference at 0,
  // which is tested below.
  _query->findNearestPoly(start, kPathEndHalfExtents, &filter, &startRef, startPos);
  _query->findNearestPoly(goal, kPathEndHalfExtents, &filter, &endRef, endPos);
  if (!startRef || !endRef) return false;

  int count = 0;
  const dtStatus status = _query->findPath(startRef, endRef, startPos, endPos, &filter,
                                           _polys.data(), &count, kMaxPathPolys);
  if (dtStatusFailed(status) || count == 0) return false;
  // findPath also succeeds when it cannot reach the goal and returns the corridor towards the
  // nearest polygon it found, so only the last polygon tells the two apart.
  bool partial = _polys[static_cast<std::size_t>(count - 1)] != endRef;
  if (partial) {
    // The search stopped short: end at the point of the last polygon nearest the goal.
    _query->closestPointOnPoly(_polys[static_cast<std::size_t>(count - 1)], goal, endPos, nullptr);
  }
  int corners = 0;
  // Pulls the polygon corridor tight into the points where the path bends, both ends included. The
  // two null arguments decline the per-corner flags and polygon references.
  if (dtStatusFailed(_query->findStraightPath(startPos, endPos, _polys.data(), count,
                                              _straight.data(), nullptr, nullptr, &corners,
                                              kMaxCorners)))
    return false;
  path.corners.reserve(static_cast<std::size_t>(corners));
  for (int i = 0; i < corners; ++i) {
    // Corners are packed as x, y, z, so corner 2 starts at float 6.
    const float* c = &_straight[static_cast<std::size_t>(i) * 3];
    path.corners.push_back({c[0], c[1], c[2]});
  }
  path.status = partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
  return true;
}

}  // namespace engine
