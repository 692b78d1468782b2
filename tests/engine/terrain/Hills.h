#pragma once

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

// Heightmap samples of rolling hills with some noise, so that cells are not planar.
inline std::vector<std::uint16_t> Hills(int n, unsigned seed = 3) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> noise(0, 4000);
  std::vector<std::uint16_t> samples;
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x)
      samples.push_back(
          std::uint16_t(30000 + 20000 * std::sin(x * 0.4) * std::cos(z * 0.3) + noise(random)));
  return samples;
}
