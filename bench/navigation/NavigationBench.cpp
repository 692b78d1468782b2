/*
 * Times the navigation system on generated maps: baking a mesh, loading it from the cache file,
 * and updating a crowd. Map builds terrain and buildings from Height, AddBox and a fixed-seed Lcg,
 * and the two 500 m benchmarks share one such input through BigMap. The crowd benchmark bakes a
 * smaller map and places its agents with the same Height function, so they start at terrain level.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavigationModule.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// A small deterministic generator, so every run bakes the same map.
struct Lcg {
  // The sequence depends on the order of the calls: one more draw anywhere shifts all values after
  // it, and with them the map or the agents.
  std::uint32_t state = 12345;
  float Next(float lo, float hi) {
    state = state * 1664525u + 1013904223u;
    // The upper 24 bits fit a float exactly, and dividing by 2^24 gives a fraction from 0 to just
    // under 1. A fraction of 0.5 makes Next(6, 15) return 10.5.
    return lo + (hi - lo) * static_cast<float>(state >> 8) / 16777216.0f;
  }
};

// Appends 8 corners and 12 triangles. The bits of a corner's number choose its side in x, y and z:
// corner 5 is at +x, -y, +z.
void AddBox(NavMeshBuildInput& input, Vector3 center, Vector3 size) {
  // Indices count from the start of the shared vertex list, so they are offset by what is already
  // there.
  const int first = static_cast<int>(input.vertices.size());
  for (int i = 0; i < 8; ++i)
    input.vertices.push_back({center.x + ((i & 1) ? 0.5f : -0.5f) * size.x,
                              center.y + ((i & 2) ? 0.5f : -0.5f) * size.y,
                              center.z + ((i & 4) ? 0.5f : -0.5f) * size.z});
  // Each face lists its corners in order around the edge. The two triangles share the diagonal
  // from the first to the third, and would overlap if the order crossed the face.
  constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
  for (const auto& f : kFaces)
    input.indices.insert(input.indices.end(), {first + f[0], first + f[1], first + f[2],
                                               first + f[0], first + f[2], first + f[3]});
}

float Height(float x, float z) {
  return 4.0f * std::sin(x * 0.021f) * std::cos(z * 0.017f) +
         1.5f * std::sin(x * 0.07f + z * 0.05f);
}

// A map: `size` metres of rolling terrain in 2 m quads with box buildings sunk into it.
NavMeshBuildInput Map(float size, int buildings) {
  NavMeshBuildInput input;
  const float step = 2.0f;
  // 500 m gives 250 quads a side and therefore 251 vertices a row.
  const int n = static_cast<int>(size / step);
  for (int z = 0; z <= n; ++z)
    for (int x = 0; x <= n; ++x) {
      const float px = -size / 2 + static_cast<float>(x) * step;
      const float pz = -size / 2 + static_cast<float>(z) * step;
      input.vertices.push_back({px, Height(px, pz), pz});
    }
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      // The vertex at the quad's low corner; a + n + 1 is the one above it in the next row. With n
      // = 100 the first quad becomes 0, 101, 1 and 1, 101, 102.
      const int a = z * (n + 1) + x;
      input.indices.insert(input.indices.end(), {a, a + n + 1, a + 1, a + 1, a + n + 1, a + n + 2});
    }
  Lcg random;
  for (int i = 0; i < buildings; ++i) {
    const float x = random.Next(-size / 2 + 20, size / 2 - 20);
    const float z = random.Next(-size / 2 + 20, size / 2 - 20);
    const Vector3 extent{random.Next(6, 15), random.Next(5, 12), random.Next(6, 15)};
    // The base lies 2 m below the ground at the centre, so that a slope leaves less of a gap under
    // the walls. An 8 m high box reaches from 2 m below to 6 m above.
    AddBox(input, {x, Height(x, z) - 2 + extent.y / 2, z}, extent);
  }
  return input;
}

const NavMeshBuildInput& BigMap() {
  static const NavMeshBuildInput input = Map(500, 150);
  return input;
}

void BM_Bake500mWith150Buildings(benchmark::State& state) {
  std::size_t tiles = 0;
  for (auto _ : state) {
    NavMeshData data = NavMeshBuilder::Build(BigMap());
    tiles = data.tiles.size();
    benchmark::DoNotOptimize(data.tiles.data());
  }
  // The bake must be a usable map: corner to corner across it.
  NavMeshPath path;
  // A separate bake after the timed loop, so the check doesn't count towards the result.
  NavMesh::Build(BigMap()).CalculatePath({-230, Height(-230, -230), -230},
                                         {230, Height(230, 230), 230}, path);
  if (path.status != NavMeshPathStatus::Complete) state.SkipWithError("no path across the map");
  state.counters["tiles"] = static_cast<double>(tiles);
  state.counters["corners"] = static_cast<double>(path.corners.size());
}
BENCHMARK(BM_Bake500mWith150Buildings)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Load500mFromCache(benchmark::State& state) {
  const auto file = std::filesystem::temp_directory_path() / "flagfall-bench-map.navmesh";
  Log log;
  log.SetConsole(false);
  // Removes what an earlier run may have left, so the next call has to build the mesh and fill the
  // cache.
  std::filesystem::remove(file);
  NavMesh::LoadOrBuild(BigMap(), file, log);
  for (auto _ : state) {
    NavMesh mesh = NavMesh::LoadOrBuild(BigMap(), file, log);
    // A rebuild here would time the bake instead of the load, so it fails the benchmark.
    if (!mesh.loadedFromCache()) state.SkipWithError("the cache was not used");
    benchmark::DoNotOptimize(&mesh);
  }
  std::filesystem::remove(file);
}
BENCHMARK(BM_Load500mFromCache)->Unit(benchmark::kMillisecond);

// Fifty agents walking across a 200 m map between far goals; one crowd update a frame.
void BM_Crowd50AgentsUpdate(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "flagfall-bench-nav";
  World::Options options;
  options.assetsDir = dir;
  options.dataDir = dir;
  options.consoleLog = false;
  World world(options);
  InstallNavigation(world);
  NavigationWorld& navigation = *world.GetSubsystem<NavigationWorld>();
  navigation.SetNavMesh(NavMesh::Build(Map(200, 30)));

  Lcg random;
  std::vector<NavMeshAgent*> agents;
  std::vector<Vector3> goals;
  auto goal = [&](int i) {
    // Even numbers get a goal at x = 80 and odd ones at x = -80.
    const float side = (i % 2 == 0) ? 1.0f : -1.0f;
    return Vector3{side * 80, 0, random.Next(-80, 80)};
  };
  for (int i = 0; i < 50; ++i) {
    GameObject& object = world.CreateGameObject("bot");
    const float x = random.Next(-60, 60);
    const float z = random.Next(-60, 60);
    object.transform().SetPosition({x, Height(x, z), z});
    auto& agent = object.AddComponent<NavMeshAgent>();
    // A spot may fall where there is no mesh, for instance at a building. Such an agent gets no
    // goal, and the "agents" counter may then be below 50.
    if (!agent.isOnNavMesh()) continue;
    agent.SetSpeed(random.Next(3, 5));
    agents.push_back(&agent);
    goals.push_back(goal(i));
    agent.SetDestination(goals.back());
  }
  for (int i = 0; i < 30; ++i)
    navigation.Update(1.0f / 60);  // paths found, everybody under way

  int turn = 0;
  for (auto _ : state) {
    navigation.Update(1.0f / 60);
    // Every 600 updates, ten simulated seconds, agents within 5 m of their goal get a new one,
    // with the timer stopped. Adding turn / 600 switches the side from round to round: agent 0 is
    // sent to x = -80 at turn 600 and to x = 80 at turn 1200.
    if (++turn % 600 == 0) {
      state.PauseTiming();
      for (std::size_t i = 0; i < agents.size(); ++i)
        if (agents[i]->remainingDistance() < 5)
          agents[i]->SetDestination(goal(static_cast<int>(i) + turn / 600));
      state.ResumeTiming();
    }
  }
  state.counters["agents"] = static_cast<double>(agents.size());
}
BENCHMARK(BM_Crowd50AgentsUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
