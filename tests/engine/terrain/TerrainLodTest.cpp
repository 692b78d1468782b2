// The terrain's level of detail: whatever the eye, the chosen patches tile the grid and their
// triangles close up along every border, however the steps of two neighbours differ.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "Hills.h"
#include "engine/scene/World.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainLod.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

using Point = std::pair<float, float>;  // a vertex by its place on the grid (x, z)

}  // namespace

TEST(TerrainLod, PatchesTileTheGridAndMeetWithoutCracks) {
  TestWorld world;
  Terrain& terrain = world->CreateGameObject("Terrain").AddComponent<Terrain>();
  constexpr int kSamples = 257;
  terrain.SetHeightmap(std::make_shared<Heightmap>(kSamples, Hills(kSamples)));
  terrain.SetSize({256, 256});
  terrain.SetHeightScale(40);
  TerrainLod lod;
  lod.Build(terrain, 16);

  const struct {
    Vector3 eye;
    float fullDetail;
  } views[] = {
      {{128, 30, 128}, 30},  // in the middle: every level from one cell to sixteen
      {{3, 12, 250}, 30},    // in a corner, next to the border
      {{64, 10, 200}, 5},    // hardly any full detail: neighbours far apart in size
      {{200, 80, 40}, 120},  // high up, much detail
      {{-300, 50, 600}, 30}  // far off the terrain: the coarsest cover
  };
  for (const auto& view : views) {
    SCOPED_TRACE(testing::Message() << "eye " << view.eye.x << ", " << view.eye.z);
    const auto& patches = lod.Select(view.eye, view.fullDetail);
    std::set<int> steps;
    bool stitched = false;
    double area = 0;
    // Each undirected triangle edge, by its two end points, and how many triangles share it.
    std::map<std::pair<Point, Point>, int> edges;
    for (const TerrainLod::Patch& p : patches) {
      steps.insert(p.patch.step);
      for (int s : p.patch.edgeSteps)
        stitched |= s > p.patch.step;
      const TerrainMeshChunk mesh = terrain.BuildPatch(p.patch);
      for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        Point corner[3];
        for (int k = 0; k < 3; ++k) {
          const Vector3 v = mesh.positions[mesh.indices[t + std::size_t(k)]];
          corner[k] = {v.x, v.z};
          // Every vertex is a sample of the surface, whatever the level.
          ASSERT_NEAR(v.y, terrain.HeightAt(int(std::lround(v.x)), int(std::lround(v.z))), 1e-4f);
        }
        const float cross =
            (corner[1].first - corner[0].first) * (corner[2].second - corner[0].second) -
            (corner[1].second - corner[0].second) * (corner[2].first - corner[0].first);
        ASSERT_LT(cross, 0) << "each triangle faces up";  // Cross(b - a, c - a).y > 0
        area += std::abs(cross) / 2;
        for (int k = 0; k < 3; ++k) {
          const Point a = corner[k], b = corner[(k + 1) % 3];
          ++edges[a < b ? std::make_pair(a, b) : std::make_pair(b, a)];
        }
      }
    }
    // No gap and no overlap: the triangles cover the terrain's area exactly once.
    EXPECT_NEAR(area, 256.0 * 256.0, 1e-2);
    // Watertight: inside, each edge is shared by two triangles; a crack or a T-junction leaves
    // an edge with one. Only the terrain's own border is open.
    for (const auto& [edge, count] : edges) {
      const auto onBorder = [](const Point& a, const Point& b) {
        return (a.first == b.first && (a.first == 0 || a.first == 256)) ||
               (a.second == b.second && (a.second == 0 || a.second == 256));
      };
      ASSERT_EQ(count, onBorder(edge.first, edge.second) ? 1 : 2)
          << "edge (" << edge.first.first << ", " << edge.first.second << ") - ("
          << edge.second.first << ", " << edge.second.second << ")";
    }
    if (view.eye.x >= 0) {
      EXPECT_GE(steps.size(), 3u) << "the view mixes levels";
      EXPECT_TRUE(stitched) << "some edge joins a finer patch to a coarser one";
    }
  }
}

TEST(TerrainLod, DetailReachesAsFarAsAskedAndFarPatchesAreFew) {
  TestWorld world;
  Terrain& terrain = world->CreateGameObject("Terrain").AddComponent<Terrain>();
  terrain.SetHeightmap(std::make_shared<Heightmap>(513, Hills(513)));
  terrain.SetSize({500, 500});
  terrain.SetHeightScale(60);
  TerrainLod lod;
  lod.Build(terrain, 16);
  const Vector3 eye{250, 20, 250};
  for (const float distance : {30.0f, 60.0f, 120.0f}) {
    std::size_t patches = 0;
    for (const auto& p : lod.Select(eye, distance)) {
      ++patches;
      // A coarse patch is never within the full-detail distance.
      if (p.patch.step > 1) {
        EXPECT_GE(std::sqrt(p.bounds.SqrDistance(eye)), distance);
      }
    }
    // At the game's default distance the whole 500 m terrain is a few dozen draws, not the
    // 1,024 of its finest patches.
    if (distance == 30) {
      EXPECT_LT(patches, 60u);
    }
  }
}
