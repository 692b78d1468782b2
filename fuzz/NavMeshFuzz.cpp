// The navigation cache as it comes back from the device, made by someone who knows its layout:
// the header, the input hash and the checksum are right, so every run reaches the tiles. The
// input replaces one tile of a small baked yard (its first byte picks which). Reading must give
// a mesh or a reported problem, never a crash, and a mesh that reads must answer queries. Half
// the mutations keep a tile's header and size, so that its counts still add up and the altered
// polygons, links, detail meshes and tree reach Detour.
#include <recastnavigation/DetourNavMesh.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuildError.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshCache.h"

namespace {

// 40 m of ground in 2 m quads with a 20 m wall across it, in tiles of 16 m.
engine::NavMeshBuildInput Yard() {
  engine::NavMeshBuildInput input;
  constexpr int kQuads = 20;
  for (int z = 0; z <= kQuads; ++z)
    for (int x = 0; x <= kQuads; ++x)
      input.vertices.push_back({-20.0f + 2.0f * float(x), 0, -20.0f + 2.0f * float(z)});
  for (int z = 0; z < kQuads; ++z)
    for (int x = 0; x < kQuads; ++x) {
      const int a = z * (kQuads + 1) + x;
      input.indices.insert(input.indices.end(),
                           {a, a + kQuads + 1, a + 1, a + 1, a + kQuads + 1, a + kQuads + 2});
    }
  const int first = static_cast<int>(input.vertices.size());
  for (int i = 0; i < 8; ++i)
    input.vertices.push_back(
        {(i & 1) ? 10.0f : -10.0f, (i & 2) ? 3.0f : 0.0f, (i & 4) ? 0.5f : -0.5f});
  constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
  for (const auto& f : kFaces)
    input.indices.insert(input.indices.end(), {first + f[0], first + f[1], first + f[2],
                                               first + f[0], first + f[2], first + f[3]});
  input.settings.tileSize = 16;
  return input;
}

struct Baked {
  std::uint64_t hash = 0;
  engine::NavMeshData data;
};

const Baked& Bake() {
  static const Baked baked = [] {
    const engine::NavMeshBuildInput input = Yard();
    return Baked{engine::NavMeshCache::Hash(input), engine::NavMeshBuilder::Build(input)};
  }();
  return baked;
}

void Query(const engine::NavMesh& mesh) {
  engine::NavMeshHit hit;
  engine::NavMeshPath path;
  for (float x = -18; x <= 18; x += 6)
    for (float z = -18; z <= 18; z += 6) {
      mesh.SamplePosition({x, 0.5f, z}, 4, hit);
      mesh.CalculatePath({x, 0, z}, {-x, 0, -z}, path);
    }
}

}  // namespace

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned int seed) {
  constexpr std::size_t kKept = 1 + sizeof(dtMeshHeader);  // the tile's index and its header
  if (seed % 2 == 0 || size <= kKept) return LLVMFuzzerMutate(data, size, maxSize);
  const std::size_t body = size - kKept;
  const std::size_t mutated = LLVMFuzzerMutate(data + kKept, body, body);
  std::fill(data + kKept + mutated, data + size, std::uint8_t{0});
  return size;
}

// With FLAGFALL_NAVMESH_SEEDS naming a folder, the yard's own tiles are written there as the
// first inputs, so the seeds never fall behind the baker.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* folder = std::getenv("FLAGFALL_NAVMESH_SEEDS");
  if (!folder) return 0;
  const engine::NavMeshData& data = Bake().data;
  std::filesystem::create_directories(folder);
  for (std::size_t i = 0; i < data.tiles.size(); ++i) {
    std::ofstream seed(std::filesystem::path(folder) / ("tile" + std::to_string(i)),
                       std::ios::binary);
    seed.put(static_cast<char>(i));
    seed.write(reinterpret_cast<const char*>(data.tiles[i].bytes.data()),
               static_cast<std::streamsize>(data.tiles[i].bytes.size()));
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Baked& baked = Bake();
  if (size == 0) return 0;
  engine::NavMeshData altered = baked.data;
  altered.tiles[data[0] % altered.tiles.size()].bytes.assign(data + 1, data + size);
  const engine::NavMeshCache::ReadResult read =
      engine::NavMeshCache::Decode(engine::NavMeshCache::Encode(baked.hash, altered), baked.hash);
  if (!read.data) return 0;
  try {
    Query(engine::NavMesh(*read.data));
  } catch (const engine::NavMeshBuildError&) {
    // Detour refused a tile (two at one place): reported, and the cache is rebuilt.
  }
  return 0;
}
