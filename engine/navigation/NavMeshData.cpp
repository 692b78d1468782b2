#include "engine/navigation/NavMeshData.h"

#include <recastnavigation/DetourNavMesh.h>

#include <cmath>
#include <cstring>

#include "engine/navigation/NavMeshBuildInput.h"

namespace engine {

namespace {

// Detour allocates the whole grid when the mesh is made, whatever the tiles fill.
constexpr int kMaxGridTiles = 1 << 16;
// A 32-bit polygon reference holds the tile and the polygon in 22 bits; the rest is the salt.
constexpr int kReferenceBits = 22;
// Metres from the origin no map comes near. Beyond it Detour's squared distances overflow to
// infinity, no edge is ever nearest, and its closest-point search follows a null pointer.
constexpr float kMaxCoordinate = 1e6f;
// A query walks every grid cell its box touches; with cells of a hair's width that is forever.
constexpr float kMinTileSize = 1;

std::size_t Align4(std::size_t size) {
  return (size + 3) & ~std::size_t{3};
}

int CeilLog2(unsigned value) {
  int bits = 0;
  while ((std::uint64_t{1} << bits) < value)
    ++bits;
  return bits;
}

// Coordinates (and the other numbers of a tile) within reach of Detour's arithmetic.
bool WithinReach(const float* values, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i)
    if (!(std::abs(values[i]) <= kMaxCoordinate)) return false;
  return true;
}

// The tile's bytes hold Detour's structures at 4-byte offsets; copied out, never aliased.
template <typename T>
T At(const std::vector<unsigned char>& bytes, std::size_t offset) {
  T value;
  std::memcpy(&value, bytes.data() + offset, sizeof(T));
  return value;
}

// A detail triangle's fourth byte holds two flag bits per edge; the low one marks the
// polygon's outline.
constexpr unsigned kBoundaryEdges =
    DT_DETAIL_EDGE_BOUNDARY | DT_DETAIL_EDGE_BOUNDARY << 2 | DT_DETAIL_EDGE_BOUNDARY << 4;

std::string Of(const char* what, std::size_t index, std::size_t count) {
  return std::string(what) + " " + std::to_string(index) + " of " + std::to_string(count);
}

// Where each array of a tile starts, in Detour's order.
struct TileLayout {
  std::size_t verts = 0, polys = 0, links = 0, detailMeshes = 0, detailVerts = 0, detailTris = 0,
              bvTree = 0, offMeshCons = 0, end = 0;

  explicit TileLayout(const dtMeshHeader& h) {
    const auto count = [](int n) { return static_cast<std::size_t>(n); };
    verts = Align4(sizeof(dtMeshHeader));
    polys = verts + Align4(sizeof(float) * 3 * count(h.vertCount));
    links = polys + Align4(sizeof(dtPoly) * count(h.polyCount));
    detailMeshes = links + Align4(sizeof(dtLink) * count(h.maxLinkCount));
    detailVerts = detailMeshes + Align4(sizeof(dtPolyDetail) * count(h.detailMeshCount));
    detailTris = detailVerts + Align4(sizeof(float) * 3 * count(h.detailVertCount));
    bvTree = detailTris + Align4(4 * count(h.detailTriCount));
    offMeshCons = bvTree + Align4(sizeof(dtBVNode) * count(h.bvNodeCount));
    end = offMeshCons + Align4(sizeof(dtOffMeshConnection) * count(h.offMeshConCount));
  }
};

std::string HeaderProblem(const dtMeshHeader& h, const NavMeshData::Tile& tile, int maxPolys) {
  if (h.magic != DT_NAVMESH_MAGIC) return "not Detour tile data";
  if (h.version != DT_NAVMESH_VERSION)
    return "Detour data of version " + std::to_string(h.version) + ", not " +
           std::to_string(DT_NAVMESH_VERSION);
  if (h.x != tile.x || h.y != tile.y)
    return "its header places it at " + std::to_string(h.x) + "," + std::to_string(h.y);
  if (h.polyCount < 1 || h.polyCount > maxPolys)
    return std::to_string(h.polyCount) + " polygons, outside 1.." + std::to_string(maxPolys);
  if (h.vertCount < 3 || h.vertCount > 0xffff)
    return std::to_string(h.vertCount) + " vertices, outside 3..65535";
  if (h.maxLinkCount < 1) return std::to_string(h.maxLinkCount) + " links";
  if (h.offMeshConCount < 0 || h.offMeshConCount > h.polyCount ||
      h.offMeshBase != h.polyCount - h.offMeshConCount)
    return std::to_string(h.polyCount) + " polygons do not match " +
           std::to_string(h.offMeshConCount) + " off-mesh links from polygon " +
           std::to_string(h.offMeshBase);
  if (h.detailMeshCount != h.offMeshBase)
    return std::to_string(h.detailMeshCount) + " detail meshes for " +
           std::to_string(h.offMeshBase) + " polygons";
  if (h.detailVertCount < 0 || h.detailTriCount < 0 || h.bvNodeCount < 0)
    return "a negative detail or tree count";
  const float walkable[3] = {h.walkableHeight, h.walkableRadius, h.walkableClimb};
  if (!WithinReach(walkable, 3) || !WithinReach(h.bmin, 3) || !WithinReach(h.bmax, 3) ||
      !std::isfinite(h.bvQuantFactor))
    return "a header number that is not a finite coordinate";
  for (int axis = 0; axis < 3; ++axis)
    if (h.bmin[axis] > h.bmax[axis]) return "bounds whose minimum lies above their maximum";
  return {};
}

std::string PolygonsProblem(const std::vector<unsigned char>& bytes, const dtMeshHeader& h,
                            const TileLayout& at) {
  const auto vertCount = static_cast<unsigned>(h.vertCount);
  for (int i = 0; i < h.polyCount; ++i) {
    const auto poly = At<dtPoly>(bytes, at.polys + sizeof(dtPoly) * static_cast<std::size_t>(i));
    const bool offMesh = i >= h.offMeshBase;
    const unsigned type = poly.areaAndtype >> 6;
    if (type != (offMesh ? DT_POLYTYPE_OFFMESH_CONNECTION : DT_POLYTYPE_GROUND))
      return "polygon " + std::to_string(i) + " is of type " + std::to_string(type);
    // Queries hand a polygon's area out as a bit of a 32-bit mask.
    if (const unsigned area = poly.areaAndtype & 0x3f; area >= NavMeshBuildInput::kAreaCount)
      return "polygon " + std::to_string(i) + " is of area " + std::to_string(area) + ", not 0.." +
             std::to_string(NavMeshBuildInput::kAreaCount - 1);
    const unsigned corners = poly.vertCount;
    if (offMesh ? corners != 2 : (corners < 3 || corners > DT_VERTS_PER_POLYGON))
      return "polygon " + std::to_string(i) + " has " + std::to_string(corners) + " corners";
    for (unsigned j = 0; j < corners; ++j) {
      if (poly.verts[j] >= vertCount)
        return "polygon " + std::to_string(i) + " uses " + Of("vertex", poly.verts[j], vertCount);
      const unsigned neighbour = poly.neis[j];
      // Zero is a wall, DT_EXT_LINK an edge to the next tile; anything else is 1 + a polygon.
      if (!offMesh && neighbour != 0 && !(neighbour & DT_EXT_LINK) &&
          neighbour - 1 >= static_cast<unsigned>(h.offMeshBase))
        return "polygon " + std::to_string(i) + " borders " +
               Of("polygon", neighbour - 1, static_cast<std::size_t>(h.offMeshBase));
    }
  }
  return {};
}

std::string DetailProblem(const std::vector<unsigned char>& bytes, const dtMeshHeader& h,
                          const TileLayout& at) {
  for (int i = 0; i < h.detailMeshCount; ++i) {
    const auto poly = At<dtPoly>(bytes, at.polys + sizeof(dtPoly) * static_cast<std::size_t>(i));
    const auto detail = At<dtPolyDetail>(
        bytes, at.detailMeshes + sizeof(dtPolyDetail) * static_cast<std::size_t>(i));
    if (detail.triCount == 0 ||
        std::uint64_t{detail.vertBase} + detail.vertCount >
            static_cast<std::uint64_t>(h.detailVertCount) ||
        std::uint64_t{detail.triBase} + detail.triCount >
            static_cast<std::uint64_t>(h.detailTriCount))
      return "detail mesh " + std::to_string(i) + " lies outside the detail data";
    const unsigned corners = poly.vertCount + detail.vertCount;
    bool outline = false;
    for (unsigned t = 0; t < detail.triCount; ++t) {
      unsigned char tri[4];
      std::memcpy(tri, bytes.data() + at.detailTris + 4 * (std::size_t{detail.triBase} + t), 4);
      for (int k = 0; k < 3; ++k)
        if (tri[k] >= corners)
          return "detail mesh " + std::to_string(i) + " uses " + Of("corner", tri[k], corners);
      outline = outline || (tri[3] & kBoundaryEdges) != 0;
    }
    // Detour's closest point on a polygon is the nearest edge of its outline; with no edge
    // marked as one it dereferences a null pointer.
    if (!outline) return "detail mesh " + std::to_string(i) + " has no outline edge";
  }
  const std::size_t floats = 3 * static_cast<std::size_t>(h.detailVertCount);
  std::vector<float> verts(floats);
  if (floats > 0) std::memcpy(verts.data(), bytes.data() + at.detailVerts, floats * sizeof(float));
  if (!WithinReach(verts.data(), verts.size()))
    return "a detail vertex that is not a finite coordinate";
  return {};
}

std::string TreeAndLinksProblem(const std::vector<unsigned char>& bytes, const dtMeshHeader& h,
                                const TileLayout& at) {
  for (int k = 0; k < h.bvNodeCount; ++k) {
    const auto node =
        At<dtBVNode>(bytes, at.bvTree + sizeof(dtBVNode) * static_cast<std::size_t>(k));
    // A leaf names a polygon; any other node skips -i nodes ahead, never past the end.
    if (node.i >= 0 ? node.i >= h.offMeshBase
                    : static_cast<std::int64_t>(k) - node.i > h.bvNodeCount)
      return "tree node " + std::to_string(k) + " points to " + std::to_string(node.i);
  }
  for (int c = 0; c < h.offMeshConCount; ++c) {
    const auto con = At<dtOffMeshConnection>(
        bytes, at.offMeshCons + sizeof(dtOffMeshConnection) * static_cast<std::size_t>(c));
    if (con.poly < h.offMeshBase || con.poly >= h.polyCount || !WithinReach(con.pos, 6) ||
        !(con.rad >= 0) || !std::isfinite(con.rad))
      return "off-mesh link " + std::to_string(c) + " does not fit the tile";
  }
  return {};
}

std::string TileProblem(const NavMeshData::Tile& tile, int maxPolys) {
  const std::vector<unsigned char>& bytes = tile.bytes;
  if (bytes.size() < sizeof(dtMeshHeader)) return "shorter than a tile header";
  const auto h = At<dtMeshHeader>(bytes, 0);
  if (std::string problem = HeaderProblem(h, tile, maxPolys); !problem.empty()) return problem;
  const TileLayout at(h);
  if (at.end != bytes.size())
    return "its counts need " + std::to_string(at.end) + " bytes, it has " +
           std::to_string(bytes.size());
  const std::size_t floats = 3 * static_cast<std::size_t>(h.vertCount);
  std::vector<float> verts(floats);
  std::memcpy(verts.data(), bytes.data() + at.verts, floats * sizeof(float));
  if (!WithinReach(verts.data(), verts.size())) return "a vertex that is not a finite coordinate";
  if (std::string problem = PolygonsProblem(bytes, h, at); !problem.empty()) return problem;
  if (std::string problem = DetailProblem(bytes, h, at); !problem.empty()) return problem;
  return TreeAndLinksProblem(bytes, h, at);
}

}  // namespace

std::string NavMeshData::Problem() const {
  const float size[2] = {tileWidth, tileHeight};
  if (!WithinReach(origin, 3) || !WithinReach(size, 2) || !(tileWidth >= kMinTileSize) ||
      !(tileHeight >= kMinTileSize))
    return "the tile grid's origin or tile size is out of reach";
  if (maxTiles < 1 || maxTiles > kMaxGridTiles || maxPolys < 1 ||
      CeilLog2(static_cast<unsigned>(maxTiles)) + CeilLog2(static_cast<unsigned>(maxPolys)) >
          kReferenceBits)
    return "a grid of " + std::to_string(maxTiles) + " tiles of " + std::to_string(maxPolys) +
           " polygons does not fit Detour's references";
  if (tiles.size() > static_cast<std::size_t>(maxTiles))
    return std::to_string(tiles.size()) + " tiles in a grid of " + std::to_string(maxTiles);
  for (std::size_t i = 0; i < tiles.size(); ++i)
    if (std::string problem = TileProblem(tiles[i], maxPolys); !problem.empty())
      return "tile " + std::to_string(i) + " (" + std::to_string(tiles[i].x) + "," +
             std::to_string(tiles[i].y) + "): " + problem;
  return {};
}

}  // namespace engine
