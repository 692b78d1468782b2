/*
 * Bakes triangles into Detour tiles: the input is checked, prepared once into shared read-only
 * data, and each tile is then run through Recast on its own by several threads. Prepare relies on
 * Validate having passed, since it indexes vertices without further checks. Tiles are numbered row
 * by row, z * tilesX + x, and that number links the triangle lists, the results and the failures.
 * Triangles are rasterized with a margin around each tile so that neighbouring tiles meet at their
 * edges.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <thread>

#include "engine/navigation/NavMeshBuildError.h"

namespace engine {

namespace {

// Takes the matching Recast free function as a template argument, so each early return in
// BuildTile releases whatever was allocated up to then.
template <auto Free>
struct RecastDeleter {
  template <typename T>
  void operator()(T* p) const {
    Free(p);
  }
};
using Heightfield = std::unique_ptr<rcHeightfield, RecastDeleter<rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield, RecastDeleter<rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, RecastDeleter<rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RecastDeleter<rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, RecastDeleter<rcFreePolyMeshDetail>>;

// The geometry prepared once for all tiles: flat vertex floats, each triangle's Recast area
// (0 for unwalkable, navigation area + 1 otherwise) and the triangles touching each tile.
struct Prepared {
  std::vector<float> verts;
  std::vector<int> tris;
  std::vector<unsigned char> triAreas;
  // A triangle near a tile edge appears in several lists.
  std::vector<std::vector<int>> tileTris;  // triangle numbers per tile, row by row
  float bmin[3];
  float bmax[3];
  int tilesX = 0;
  int tilesZ = 0;
  // Cells along one side of a tile, without the border.
  int tileCells = 0;
  // Extra cells on each side of a tile, rasterized but left out of its polygons.
  int border = 0;
  rcConfig config{};
};

void Validate(const NavMeshBuildInput& input) {
  const auto& s = input.settings;
  // Both lists must hold something, as the bounds and tile counts are computed from them.
  if (input.vertices.empty() || input.indices.empty())
    throw NavMeshBuildError("navigation mesh: no geometry to bake (no triangles were given)");
  if (input.indices.size() % 3 != 0)
    throw NavMeshBuildError("navigation mesh: " + std::to_string(input.indices.size()) +
                            " triangle indices is not a whole number of triangles");
  // A wide signed type, so the comparison with a signed index involves no unsigned conversion.
  const auto vertexCount = static_cast<long long>(input.vertices.size());
  for (std::size_t i = 0; i < input.indices.size(); ++i)
    if (input.indices[i] < 0 || input.indices[i] >= vertexCount)
      throw NavMeshBuildError("navigation mesh: triangle index " + std::to_string(i) + " is " +
                              std::to_string(input.indices[i]) + ", outside the " +
                              std::to_string(vertexCount) + " vertices");
  if (!input.areas.empty() && input.areas.size() != input.indices.size() / 3)
    throw NavMeshBuildError("navigation mesh: " + std::to_string(input.areas.size()) +
                            " areas for " + std::to_string(input.indices.size() / 3) +
                            " triangles");
  for (std::uint8_t a : input.areas)
    if (a >= NavMeshBuildInput::kAreaCount && a != NavMeshBuildInput::kNotWalkable)
      throw NavMeshBuildError("navigation mesh: area " + std::to_string(a) + " is not one of 0.." +
                              std::to_string(NavMeshBuildInput::kAreaCount - 1));
  // NaN fails these comparisons, so such settings are rejected too. Must precede the division by
  // cellSize below.
  const bool positive = s.cellSize > 0 && s.cellHeight > 0 && s.agentHeight > 0 &&
                        s.agentRadius >= 0 && s.agentMaxClimb >= 0 && s.tileSize > 0 &&
                        s.agentMaxSlope >= 0 && s.agentMaxSlope < 90;
  if (!positive)
    throw NavMeshBuildError(
        "navigation mesh: settings need positive cell sizes, tile size and agent height, and a "
        "slope below 90 degrees");
  // Bounds the voxel grid of one tile; the defaults, 64 / 0.3, give about 213 cells a side.
  if (s.tileSize / s.cellSize > 2048)
    throw NavMeshBuildError("navigation mesh: tiles of " + std::to_string(s.tileSize) +
                            " m are too many cells of " + std::to_string(s.cellSize) + " m");
}

Prepared Prepare(const NavMeshBuildInput& input) {
  const auto& s = input.settings;
  Prepared p;
  p.verts.reserve(input.vertices.size() * 3);
  for (const Vector3& v : input.vertices) {
    // One NaN or infinite coordinate would spoil the bounds and the tile numbers derived from
    // them.
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
      throw NavMeshBuildError("navigation mesh: a vertex is not a finite number");
    p.verts.insert(p.verts.end(), {v.x, v.y, v.z});
  }
  p.tris = input.indices;
  rcCalcBounds(p.verts.data(), static_cast<int>(input.vertices.size()), p.bmin, p.bmax);

  // Walkable from either side: a collider's triangles may come in either winding.
  const std::size_t triCount = p.tris.size() / 3;
  // The vertical share of a unit normal is the cosine of the slope, so a steeper limit means a
  // smaller minimum: 45 degrees gives about 0.707. A floor scores 1 and a wall 0.
  const float minUp = std::cos(s.agentMaxSlope * static_cast<float>(M_PI) / 180.0f);
  p.triAreas.resize(triCount);
  for (std::size_t t = 0; t < triCount; ++t) {
    const float* a = &p.verts[static_cast<std::size_t>(p.tris[t * 3]) * 3];
    const float* b = &p.verts[static_cast<std::size_t>(p.tris[t * 3 + 1]) * 3];
    const float* c = &p.verts[static_cast<std::size_t>(p.tris[t * 3 + 2]) * 3];
    const float e0[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const float e1[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    const float n[3] = {e0[1] * e1[2] - e0[2] * e1[1], e0[2] * e1[0] - e0[0] * e1[2],
                        e0[0] * e1[1] - e0[1] * e1[0]};
    const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    const std::uint8_t area = input.areas.empty() ? 0 : input.areas[t];
    // Taking the absolute value makes both windings count as facing up. The length test rejects
    // triangles with no area and avoids dividing by zero.
    const bool flat = length > 0 && std::fabs(n[1]) / length >= minUp;
    // Shifted by one because Recast keeps 0 for unwalkable; BuildTile shifts it back.
    p.triAreas[t] = flat && area != NavMeshBuildInput::kNotWalkable
                        ? static_cast<unsigned char>(area + 1)
                        : static_cast<unsigned char>(RC_NULL_AREA);
  }

  rcConfig& c = p.config;
  c.cs = s.cellSize;
  c.ch = s.cellHeight;
  c.walkableSlopeAngle = s.agentMaxSlope;
  // Height and radius round up and climb rounds down, so the mesh never promises more room or
  // reach than asked for. The defaults give 10 cells of height, 2 of climb, and a radius of 0.5 /
  // 0.3 = 1.67, rounded to 2.
  c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / c.ch));
  c.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / c.ch));
  c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / c.cs));
  c.maxEdgeLen = static_cast<int>(12.0f / c.cs);
  c.maxSimplificationError = 1.3f;
  // Recast counts regions in cells: 2 square metres of 0.3 m cells is 22.
  c.minRegionArea = static_cast<int>(s.minRegionArea / (c.cs * c.cs));
  c.mergeRegionArea = static_cast<int>(20.0f / (c.cs * c.cs));
  // Detour's limit for one polygon, DT_VERTS_PER_POLYGON.
  c.maxVertsPerPoly = 6;
  c.detailSampleDist = c.cs * 6.0f;
  c.detailSampleMaxError = c.ch;
  // Rounding up makes the real tile slightly larger than asked: 64 / 0.3 becomes 214 cells, or
  // 64.2 m. Positions below use tileCells * cs, never the setting itself.
  p.tileCells = std::max(1, static_cast<int>(std::ceil(s.tileSize / c.cs)));
  // Erosion by the agent radius needs to see walls just past the tile edge; the added cells leave
  // slack for the later steps.
  p.border = c.walkableRadius + 3;
  c.tileSize = p.tileCells;
  c.borderSize = p.border;
  c.width = p.tileCells + p.border * 2;
  c.height = p.tileCells + p.border * 2;

  int gridW = 0;
  int gridH = 0;
  rcCalcGridSize(p.bmin, p.bmax, c.cs, &gridW, &gridH);
  // Rounds up, so a partly filled last tile still counts: 500 cells in tiles of 214 make 3. At
  // least one tile remains when the geometry has no extent on an axis.
  p.tilesX = std::max(1, (gridW + p.tileCells - 1) / p.tileCells);
  p.tilesZ = std::max(1, (gridH + p.tileCells - 1) / p.tileCells);
  // 2^14 tiles take 14 of the 22 bits that Build splits between tiles and polygons, leaving 8
  // bits, or 256 polygons, per tile.
  if (p.tilesX * p.tilesZ > (1 << 14))
    throw NavMeshBuildError("navigation mesh: " + std::to_string(p.tilesX * p.tilesZ) +
                            " tiles are too many; use larger tiles");

  // Each triangle goes to every tile its bounds (grown by the border) touch.
  const float tileWorld = static_cast<float>(p.tileCells) * c.cs;
  const float pad = static_cast<float>(p.border) * c.cs;
  p.tileTris.resize(static_cast<std::size_t>(p.tilesX * p.tilesZ));
  for (std::size_t t = 0; t < triCount; ++t) {
    // Starts inverted, at the far ends of the whole bounds, so the first vertex replaces both.
    // Slot 0 is x and slot 1 is z.
    float lo[2] = {p.bmax[0], p.bmax[2]};
    float hi[2] = {p.bmin[0], p.bmin[2]};
    for (int k = 0; k < 3; ++k) {
      const float* v = &p.verts[static_cast<std::size_t>(p.tris[t * 3 + k]) * 3];
      lo[0] = std::min(lo[0], v[0]);
      lo[1] = std::min(lo[1], v[2]);
      hi[0] = std::max(hi[0], v[0]);
      hi[1] = std::max(hi[1], v[2]);
    }
    auto tileOf = [&](float value, float origin, int count) {
      // The padding pushes values past the grid, and a vertex on the far edge can land one tile
      // beyond it; clamping brings both back to an existing tile.
      return std::clamp(static_cast<int>(std::floor((value - origin) / tileWorld)), 0, count - 1);
    };
    // With 64.2 m tiles and a border of 5 cells (1.5 m), a triangle spanning x = 64.0..65.0 from
    // the origin widens to 62.5..66.5 and goes to tiles 0 and 1.
    const int x0 = tileOf(lo[0] - pad, p.bmin[0], p.tilesX);
    const int x1 = tileOf(hi[0] + pad, p.bmin[0], p.tilesX);
    const int z0 = tileOf(lo[1] - pad, p.bmin[2], p.tilesZ);
    const int z1 = tileOf(hi[1] + pad, p.bmin[2], p.tilesZ);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x)
        p.tileTris[static_cast<std::size_t>(z * p.tilesX + x)].push_back(static_cast<int>(t));
  }
  return p;
}

// One tile through the Recast pipeline into Detour tile data; empty when nothing is walkable.
std::vector<unsigned char> BuildTile(const Prepared& p, int tx, int tz) {
  const auto& tris = p.tileTris[static_cast<std::size_t>(tz * p.tilesX + tx)];
  // An empty tile is left out of the result by Build. The same return is used when a Recast or
  // Detour step below fails.
  if (tris.empty()) return {};
  // Local to the call, so threads share no context; false turns its logging and timing off.
  rcContext ctx(false);
  // A copy, because the bounds differ per tile and `p` is shared between threads.
  rcConfig c = p.config;
  const float tileWorld = static_cast<float>(p.tileCells) * c.cs;
  const float pad = static_cast<float>(p.border) * c.cs;
  // Neighbouring tiles overlap by the border on each side, while the vertical range is that of the
  // whole geometry.
  c.bmin[0] = p.bmin[0] + static_cast<float>(tx) * tileWorld - pad;
  c.bmin[1] = p.bmin[1];
  c.bmin[2] = p.bmin[2] + static_cast<float>(tz) * tileWorld - pad;
  c.bmax[0] = p.bmin[0] + static_cast<float>(tx + 1) * tileWorld + pad;
  c.bmax[1] = p.bmax[1];
  c.bmax[2] = p.bmin[2] + static_cast<float>(tz + 1) * tileWorld + pad;

  Heightfield solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch))
    return {};
  for (int t : tris) {
    const auto i = static_cast<std::size_t>(t) * 3;
    rcRasterizeTriangle(&ctx, &p.verts[static_cast<std::size_t>(p.tris[i]) * 3],
                        &p.verts[static_cast<std::size_t>(p.tris[i + 1]) * 3],
                        &p.verts[static_cast<std::size_t>(p.tris[i + 2]) * 3],
                        p.triAreas[static_cast<std::size_t>(t)], *solid, c.walkableClimb);
  }
  // The order matters: low obstacles within the climb height are made walkable first, then ledges
  // and spans with too little headroom are taken out.
  rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, c.walkableHeight, c.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, *solid);

  CompactHeightfield chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, *solid, *chf))
    return {};
  // The compact field replaces the solid one from here on, so its memory is released early.
  solid.reset();
  // Shrinks the walkable area by the agent radius, which lets path searches treat the agent as a
  // point.
  if (!rcErodeWalkableArea(&ctx, c.walkableRadius, *chf)) return {};
  // rcBuildRegions grows its regions from this field, so it has to be built first.
  if (!rcBuildDistanceField(&ctx, *chf)) return {};
  if (!rcBuildRegions(&ctx, *chf, c.borderSize, c.minRegionArea, c.mergeRegionArea)) return {};

  ContourSet contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *chf, c.maxSimplificationError, c.maxEdgeLen, *contours))
    return {};
  if (contours->nconts == 0) return {};
  PolyMesh mesh(rcAllocPolyMesh());
  if (!mesh || !rcBuildPolyMesh(&ctx, *contours, c.maxVertsPerPoly, *mesh)) return {};
  PolyMeshDetail detail(rcAllocPolyMeshDetail());
  if (!detail || !rcBuildPolyMeshDetail(&ctx, *mesh, *chf, c.detailSampleDist,
                                        c.detailSampleMaxError, *detail))
    return {};
  // Detour indexes a tile's vertices with 16 bits and refuses 0xffff or more.
  if (mesh->npolys == 0 || mesh->nverts >= 0xffff) return {};

  // Recast area n + 1 is navigation area n; its bit is the polygon's flag that masks filter.
  for (int i = 0; i < mesh->npolys; ++i) {
    // Only walkable cells become polygons, so the stored area is at least 1 and the result at
    // least 0. Area 3 arrives as 4, goes back to 3 and gets flag 8; area 15 gets 0x8000, the top
    // bit of the flags.
    const int area = mesh->areas[i] - 1;
    mesh->areas[i] = static_cast<unsigned char>(area);
    mesh->flags[i] = static_cast<unsigned short>(1u << area);
  }

  dtNavMeshCreateParams params{};
  params.verts = mesh->verts;
  params.vertCount = mesh->nverts;
  params.polys = mesh->polys;
  params.polyAreas = mesh->areas;
  params.polyFlags = mesh->flags;
  params.polyCount = mesh->npolys;
  params.nvp = mesh->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  // Converted back from whole cells, so Detour gets the sizes really baked: a radius of 0.5 m
  // becomes 0.6 m with the default cells.
  params.walkableHeight = static_cast<float>(c.walkableHeight) * c.ch;
  params.walkableRadius = static_cast<float>(c.walkableRadius) * c.cs;
  params.walkableClimb = static_cast<float>(c.walkableClimb) * c.ch;
  params.tileX = tx;
  // Detour's second tile coordinate runs along world z.
  params.tileY = tz;
  params.tileLayer = 0;
  // The mesh's own bounds no longer include the border, unlike those in `c`.
  std::memcpy(params.bmin, mesh->bmin, sizeof(params.bmin));
  std::memcpy(params.bmax, mesh->bmax, sizeof(params.bmax));
  params.cs = c.cs;
  params.ch = c.ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) return {};
  // Detour allocated this block, so it is copied into a vector and given back through dtFree.
  std::vector<unsigned char> bytes(data, data + size);
  dtFree(data);
  return bytes;
}

// The smallest number of bits whose power of two is at least `value`: 1 gives 0, 8 gives 3, 9
// gives 4.
int NextPowerOfTwoLog(unsigned value) {
  int bits = 0;
  while ((1u << bits) < value)
    ++bits;
  return bits;
}

}  // namespace

NavMeshData NavMeshBuilder::Build(const NavMeshBuildInput& input) {
  Validate(input);
  const Prepared p = Prepare(input);

  const int tileCount = p.tilesX * p.tilesZ;
  std::vector<std::vector<unsigned char>> built(static_cast<std::size_t>(tileCount));
  // Hands out tile numbers, so each tile is baked by exactly one thread. Each thread writes only
  // that tile's slots in vectors sized beforehand, so no lock is needed.
  std::atomic<int> next{0};
  std::vector<std::exception_ptr> failures(static_cast<std::size_t>(tileCount));
  auto work = [&] {
    for (int i = next++; i < tileCount; i = next++) {
      try {
        built[static_cast<std::size_t>(i)] = BuildTile(p, i % p.tilesX, i / p.tilesX);
      } catch (...) {
        // An exception leaving a thread's function would end the program, so it is kept until all
        // threads are done.
        failures[static_cast<std::size_t>(i)] = std::current_exception();
      }
    }
  };
  // hardware_concurrency may return 0, which becomes 1. The calling thread works too: with 3 tiles
  // on 16 cores, two threads are started and this one is the third.
  const int threads =
      std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, std::min(8, tileCount));
  {
    // Leaving this scope joins the threads, so the results are complete before they are read
    // below.
    std::vector<std::jthread> pool;
    for (int t = 1; t < threads; ++t)
      pool.emplace_back(work);
    work();
  }
  // Throws the failure with the lowest tile number, whichever thread met one first.
  for (const auto& failure : failures)
    if (failure) std::rethrow_exception(failure);

  NavMeshData data;
  data.origin[0] = p.bmin[0];
  data.origin[1] = p.bmin[1];
  data.origin[2] = p.bmin[2];
  data.tileWidth = static_cast<float>(p.tileCells) * p.config.cs;
  data.tileHeight = data.tileWidth;
  const int tileBits = NextPowerOfTwoLog(static_cast<unsigned>(tileCount));
  data.maxTiles = 1 << tileBits;
  // With 32-bit references Detour needs 10 bits for its salt, which leaves 22 for tile and polygon
  // numbers. Nine tiles take 4 bits, so there are 16 slots and 2^18 = 262144 polygons per tile.
  data.maxPolys = 1 << (22 - tileBits);
  // Collected in tile order, so the output does not depend on which thread finished first.
  for (int i = 0; i < tileCount; ++i)
    if (!built[static_cast<std::size_t>(i)].empty())
      data.tiles.push_back(
          {i % p.tilesX, i / p.tilesX, std::move(built[static_cast<std::size_t>(i)])});
  if (data.tiles.empty())
    throw NavMeshBuildError(
        "navigation mesh: nothing is walkable in the geometry given (too steep, too cramped, "
        "or too small for the agent)");
  return data;
}

}  // namespace engine
