/*
 * Interpolates the height grid between its samples by clamping the position to the grid and
 * picking one of two triangles in its cell; Slope takes central differences of Sample, one spacing
 * to each side.
 */
#include "Heightfield.h"

#include <algorithm>
#include <cmath>

float Heightfield::Sample(float x, float z) const {
  const float fx = std::clamp(x / spacing(), 0.0f, float(_samples - 1));
  const float fz = std::clamp(z / spacing(), 0.0f, float(_samples - 1));
  // On the last sample, 512 of 513, x0 stays at 511 and tx becomes 1, so at(x0 + 1, z0) is still
  // in the grid.
  const int x0 = std::min(int(fx), _samples - 2), z0 = std::min(int(fz), _samples - 2);
  const float tx = fx - float(x0), tz = fz - float(z0);
  // The same two triangles per cell as the game's terrain: split along (x + 1, z)-(x, z + 1).
  if (tx + tz <= 1)
    return at(x0, z0) + (at(x0 + 1, z0) - at(x0, z0)) * tx + (at(x0, z0 + 1) - at(x0, z0)) * tz;
  const float h11 = at(x0 + 1, z0 + 1);
  return h11 + (at(x0, z0 + 1) - h11) * (1 - tx) + (at(x0 + 1, z0) - h11) * (1 - tz);
}

float Heightfield::Slope(float x, float z) const {
  const float d = spacing();
  const float dx = (Sample(x + d, z) - Sample(x - d, z)) / (2 * d);
  const float dz = (Sample(x, z + d) - Sample(x, z - d)) / (2 * d);
  return std::atan(std::sqrt(dx * dx + dz * dz)) * 57.29578f;
}

float Heightfield::MaxHeight() const {
  return *std::max_element(_h.begin(), _h.end());
}
