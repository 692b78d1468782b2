#pragma once

#include "engine/navigation/NavMeshBuildInput.h"

// Small worlds to bake: flat ground in quads and closed boxes standing on it.
inline void AddGround(engine::NavMeshBuildInput& input, float size, float step) {
  const int n = static_cast<int>(size / step);
  const int first = static_cast<int>(input.vertices.size());
  for (int z = 0; z <= n; ++z)
    for (int x = 0; x <= n; ++x)
      input.vertices.push_back(
          {-size / 2 + static_cast<float>(x) * step, 0, -size / 2 + static_cast<float>(z) * step});
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      const int a = first + z * (n + 1) + x;
      input.indices.insert(input.indices.end(), {a, a + n + 1, a + 1, a + 1, a + n + 1, a + n + 2});
    }
}

inline void AddBox(engine::NavMeshBuildInput& input, engine::Vector3 center, engine::Vector3 size) {
  const int first = static_cast<int>(input.vertices.size());
  for (int i = 0; i < 8; ++i)
    input.vertices.push_back({center.x + ((i & 1) ? 0.5f : -0.5f) * size.x,
                              center.y + ((i & 2) ? 0.5f : -0.5f) * size.y,
                              center.z + ((i & 4) ? 0.5f : -0.5f) * size.z});
  constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
  for (const auto& f : kFaces)
    input.indices.insert(input.indices.end(), {first + f[0], first + f[1], first + f[2],
                                               first + f[0], first + f[2], first + f[3]});
}

// 40 m of ground with a 20 m wall across the middle (z = 0) and a 5 m high block whose top
// cannot be reached from the ground.
inline engine::NavMeshBuildInput WalledYard() {
  engine::NavMeshBuildInput input;
  AddGround(input, 40, 2);
  AddBox(input, {0, 1.5f, 0}, {20, 3, 1});
  AddBox(input, {14, 2.5f, 14}, {6, 5, 6});
  input.settings.tileSize = 16;  // several tiles, so tile seams are walked over too
  return input;
}
