/*
 * Builds Bullet's heightfield from the terrain on the same object and answers ray and box queries
 * itself from cached data. CreateShape copies the heights and records the highest point of each
 * cell and of each larger chunk; Raycast and ClearOf depend on those copies and report nothing
 * until it has run. Raycast clips the ray to the terrain's box, walks the chunks, then the cells
 * inside promising chunks, and tests two triangles per cell. AppendTriangles instead reads the
 * terrain directly and needs no shape.
 */
#include "engine/terrain/TerrainCollider.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/World.h"
#include "engine/terrain/Terrain.h"

namespace engine {

void TerrainCollider::Awake() {
  // Only objects on layer 0 are moved to "Ground"; another layer is kept, and without a layer of
  // that name nothing changes.
  if (gameObject().layer() != 0) return;
  if (const int ground = world().layers().NameToLayer("Ground"); ground >= 0)
    gameObject().SetLayer(ground);
}

std::unique_ptr<btCollisionShape> TerrainCollider::CreateShape(const Vector3&) {
  const Terrain* terrain = GetComponent<Terrain>();
  if (!terrain || terrain->resolution() < 2) {
    world().log().Error("TerrainCollider on '{}' has no terrain with a heightmap; disabled",
                        gameObject().Path());
    return nullptr;
  }
  // Bullet's heightfield keeps a pointer to the samples and does not copy them, so this member
  // must stay alive and unresized for as long as the shape is in use.
  _heights = terrain->heights();
  const int n = terrain->resolution();
  const auto [low, high] = std::minmax_element(_heights.begin(), _heights.end());
  const float minHeight = *low;
  // A flat box has no thickness; Bullet wants some.
  const float maxHeight = std::max(*high, minHeight + 1e-3f);
  // The 1 selects y as the up axis. Leaving the quad edges unflipped puts the diagonal from (x +
  // 1, z) to (x, z + 1), the same split that HitCell and the render mesh use.
  auto shape = std::make_unique<btHeightfieldTerrainShape>(n, n, _heights.data(), minHeight,
                                                           maxHeight, 1, false);
  const Vector2 cell = terrain->cellSize();
  // The heightfield has a spacing of one unit between samples, so x and z are stretched to the
  // cell size; the heights are already in metres.
  shape->setLocalScaling(btVector3(cell.x, 1, cell.y));
  // A coarse grid of height ranges lets long rays skip whole chunks of cells.
  shape->buildAccelerator(16);
  _resolution = n;
  _cell = cell;
  _minHeight = minHeight;
  _maxHeight = maxHeight;
  const int cells = n - 1;
  // Rounds up so that leftover cells at the far edges still get a chunk.
  _chunks = (cells + kChunkCells - 1) / kChunkCells;
  _cellTop.assign(static_cast<std::size_t>(cells) * static_cast<std::size_t>(cells), 0);
  _chunkTop.assign(static_cast<std::size_t>(_chunks) * static_cast<std::size_t>(_chunks),
                   minHeight);
  for (int z = 0; z < cells; ++z)
    for (int x = 0; x < cells; ++x) {
      // A triangle never rises above its corners, so the highest corner bounds the whole cell. The
      // queries can then skip a cell by one comparison.
      const float top =
          std::max({Height(x, z), Height(x + 1, z), Height(x, z + 1), Height(x + 1, z + 1)});
      _cellTop[static_cast<std::size_t>(z * cells + x)] = top;
      float& chunk =
          _chunkTop[static_cast<std::size_t>((z / kChunkCells) * _chunks + x / kChunkCells)];
      chunk = std::max(chunk, top);
    }
  // Bullet centres the heightfield on its bounding box.
  _center = {terrain->size().x * 0.5f, (minHeight + maxHeight) * 0.5f, terrain->size().y * 0.5f};
  return shape;
}

namespace {

// Visits the cells of a square grid (cells of `size`, indices 0..count-1) that the line
// p(t) = (u + du t, v + dv t) crosses for t in [t0, t1], in order, with the t range inside
// each; stops when visit returns true.
template <typename Visit>
bool WalkGrid(float u, float v, float du, float dv, float t0, float t1, float size, int count,
              Visit&& visit) {
  constexpr float kNever = std::numeric_limits<float>::infinity();
  const float su = (u + du * t0) / size, sv = (v + dv * t0) / size;
  // A start exactly on the far border, or rounding, can give an index just outside the grid, hence
  // the clamp.
  int i = std::clamp(static_cast<int>(std::floor(su)), 0, count - 1);
  int j = std::clamp(static_cast<int>(std::floor(sv)), 0, count - 1);
  const int stepI = du > 0 ? 1 : -1, stepJ = dv > 0 ? 1 : -1;
  // The t at which the line meets the next grid line in its direction of travel. For u = 0.5, du =
  // 2 and size 1 that is (1 - 0.5) / 2 = 0.25, and later crossings follow every 0.5. A line that
  // does not move along an axis never crosses there.
  float nextU = du != 0 ? ((float(i) + (du > 0 ? 1.0f : 0.0f)) * size - u) / du : kNever;
  float nextV = dv != 0 ? ((float(j) + (dv > 0 ? 1.0f : 0.0f)) * size - v) / dv : kNever;
  const float deltaU = du != 0 ? size / std::abs(du) : kNever;
  const float deltaV = dv != 0 ? size / std::abs(dv) : kNever;
  float enter = t0;
  while (true) {
    const float exit = std::min({nextU, nextV, t1});
    if (visit(i, j, enter, exit)) return true;
    if (exit >= t1) return false;
    // When both crossings coincide, at a grid corner, the step goes along v first and the cell
    // between is visited with an empty range.
    if (nextU < nextV) {
      i += stepI;
      nextU += deltaU;
    } else {
      j += stepJ;
      nextV += deltaV;
    }
    if (i < 0 || j < 0 || i >= count || j >= count) return false;
    enter = exit;
  }
}

// Moller-Trumbore, both faces.
bool HitTriangle(const Vector3& origin, const Vector3& direction, const Vector3& a,
                 const Vector3& b, const Vector3& c, float& t) {
  const Vector3 e1 = b - a, e2 = c - a;
  const Vector3 p = Vector3::Cross(direction, e2);
  const float det = Vector3::Dot(e1, p);
  // The ray runs parallel to the triangle or the triangle has no area. Testing the absolute value
  // accepts both signs, which is what makes both faces count.
  if (std::abs(det) < 1e-12f) return false;
  const float inverse = 1 / det;
  const Vector3 s = origin - a;
  const float u = Vector3::Dot(s, p) * inverse;
  // The small tolerance here and below keeps a ray aimed at an edge shared by two triangles from
  // slipping between them.
  if (u < -1e-6f || u > 1 + 1e-6f) return false;
  const Vector3 q = Vector3::Cross(s, e1);
  const float v = Vector3::Dot(direction, q) * inverse;
  if (v < -1e-6f || u + v > 1 + 1e-6f) return false;
  // Measured in lengths of the direction vector, so it is a distance in metres only for a unit
  // direction.
  t = Vector3::Dot(e2, q) * inverse;
  return t >= 0;
}

}  // namespace

bool TerrainCollider::HitCell(int x, int z, const Vector3& origin, const Vector3& direction,
                              float& t, Vector3& normal) const {
  const Vector3 v00{float(x) * _cell.x, Height(x, z), float(z) * _cell.y};
  const Vector3 v10{float(x + 1) * _cell.x, Height(x + 1, z), float(z) * _cell.y};
  const Vector3 v01{float(x) * _cell.x, Height(x, z + 1), float(z + 1) * _cell.y};
  const Vector3 v11{float(x + 1) * _cell.x, Height(x + 1, z + 1), float(z + 1) * _cell.y};
  bool found = false;
  float best = std::numeric_limits<float>::infinity(), hit = 0;
  // Both triangles are tested because a ray can cross the two of them in a folded cell; the nearer
  // hit wins.
  if (HitTriangle(origin, direction, v00, v01, v10, hit) && hit < best) {
    best = hit;
    normal = Vector3::Cross(v01 - v00, v10 - v00);
    found = true;
  }
  if (HitTriangle(origin, direction, v10, v01, v11, hit) && hit < best) {
    best = hit;
    normal = Vector3::Cross(v01 - v10, v11 - v10);
    found = true;
  }
  if (!found) return false;
  t = best;
  normal = normal.normalized();
  if (Vector3::Dot(normal, direction) > 0) normal = -normal;  // facing the ray, as Bullet does
  return true;
}

bool TerrainCollider::Raycast(const Vector3& worldOrigin, const Vector3& direction,
                              float maxDistance, float& distance, Vector3& normal) const {
  if (_resolution < 2) return false;
  // In the terrain's frame: the corner at the origin, x and z across, heights in y.
  const Vector3 origin = worldOrigin - transform().position();
  const int cells = _resolution - 1;
  const float sizeX = float(cells) * _cell.x, sizeZ = float(cells) * _cell.y;
  // Clip the ray to the terrain's box first.
  float t0 = 0, t1 = maxDistance;
  auto clip = [&](float o, float d, float low, float high) {
    // A ray parallel to this pair of planes is either between them all along or misses the box.
    if (std::abs(d) < 1e-12f) return o >= low && o <= high;
    float a = (low - o) / d, b = (high - o) / d;
    if (a > b) std::swap(a, b);
    // Each axis narrows the range left by the others. From o = -10 with d = 1 and planes at 0 and
    // 100, the ray is inside for t from 10 to 110, cut further by maxDistance.
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    return t0 <= t1;
  };
  // The small vertical margin keeps rounding from rejecting a ray that just grazes the highest or
  // lowest point.
  if (!clip(origin.x, direction.x, 0, sizeX) || !clip(origin.z, direction.z, 0, sizeZ) ||
      !clip(origin.y, direction.y, _minHeight - 1e-3f, _maxHeight + 1e-3f))
    return false;
  auto lowest = [&](float a, float b) {
    // Height changes linearly along the ray, so its lowest point over a range is at one of the
    // ends.
    return std::min(origin.y + direction.y * a, origin.y + direction.y * b);
  };
  // In units of cells, a cell is 1 wide and a chunk kChunkCells wide even when the x and z
  // spacings differ. Origin and direction are divided alike, so t keeps its meaning.
  const float u = origin.x / _cell.x, v = origin.z / _cell.y;
  const float du = direction.x / _cell.x, dv = direction.z / _cell.y;
  bool found = false;
  WalkGrid(
      u, v, du, dv, t0, t1, float(kChunkCells), _chunks, [&](int ci, int cj, float ca, float cb) {
        // Returning false means walk on: the ray stays above everything in this chunk. Otherwise
        // the inner walk covers just the part of the ray within the chunk.
        if (lowest(ca, cb) > _chunkTop[static_cast<std::size_t>(cj * _chunks + ci)]) return false;
        return WalkGrid(u, v, du, dv, ca, cb, 1.0f, cells, [&](int i, int j, float a, float b) {
          if (lowest(a, b) > _cellTop[static_cast<std::size_t>(j * cells + i)]) return false;
          float t = 0;
          if (!HitCell(i, j, origin, direction, t, normal) || t > maxDistance) return false;
          distance = t;
          found = true;
          // Chunks and cells are visited in order along the ray, so the first hit is the nearest
          // and both walks stop.
          return true;
        });
      });
  return found;
}

// True means the box's bottom is above every cell top beneath it, or the box lies beside the
// terrain. False only means contact cannot be ruled out, so the caller still needs an exact test;
// touching heights also give false.
bool TerrainCollider::ClearOf(const Vector3& worldMin, const Vector3& worldMax) const {
  if (_resolution < 2) return false;
  const Vector3 corner = transform().position();
  const Vector3 min = worldMin - corner, max = worldMax - corner;
  if (min.y > _maxHeight) return true;
  const int cells = _resolution - 1;
  // Floor instead of a plain cast, which would turn -0.5 into cell 0 and count a box beside the
  // terrain as over it.
  const auto index = [&](float at, float size) { return static_cast<int>(std::floor(at / size)); };
  const int x0 = index(min.x, _cell.x), x1 = index(max.x, _cell.x);
  const int z0 = index(min.z, _cell.y), z1 = index(max.z, _cell.y);
  if (x1 < 0 || z1 < 0 || x0 >= cells || z0 >= cells) return true;
  const int i0 = std::max(x0, 0), i1 = std::min(x1, cells - 1);
  const int j0 = std::max(z0, 0), j1 = std::min(z1, cells - 1);
  // A body is a few cells wide; a wider box is looked at chunk by chunk.
  constexpr int kManyCells = 64;
  if ((i1 - i0 + 1) * (j1 - j0 + 1) > kManyCells) {
    // A chunk top also covers cells outside the box, so this can answer false where the cell test
    // would answer true, but not the reverse.
    for (int j = j0 / kChunkCells; j <= j1 / kChunkCells; ++j)
      for (int i = i0 / kChunkCells; i <= i1 / kChunkCells; ++i)
        if (min.y <= _chunkTop[static_cast<std::size_t>(j * _chunks + i)]) return false;
    return true;
  }
  for (int j = j0; j <= j1; ++j)
    for (int i = i0; i <= i1; ++i)
      if (min.y <= _cellTop[static_cast<std::size_t>(j * cells + i)]) return false;
  return true;
}

void TerrainCollider::AppendTriangles(std::vector<Vector3>& vertices,
                                      std::vector<int>& indices) const {
  const Terrain* terrain = GetComponent<Terrain>();
  if (!terrain || terrain->resolution() < 2) return;
  const int n = terrain->resolution();
  const Vector2 cell = terrain->cellSize();
  const Vector3 origin = transform().position();
  // Indices are offset by the vertices already in the list, so several objects can be gathered
  // into one mesh. A 3 x 3 grid adds 9 vertices and 24 indices for 8 triangles, in world space.
  const int base = static_cast<int>(vertices.size());
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x)
      vertices.push_back(origin +
                         Vector3{float(x) * cell.x, terrain->HeightAt(x, z), float(z) * cell.y});
  for (int z = 0; z + 1 < n; ++z)
    for (int x = 0; x + 1 < n; ++x) {
      const int v00 = base + z * n + x, v10 = v00 + 1, v01 = v00 + n, v11 = v01 + 1;
      indices.insert(indices.end(), {v00, v01, v10, v10, v01, v11});
    }
}

}  // namespace engine
