#include "Heightfield.h"

#include <algorithm>
#include <cmath>

float Heightfield::Sample(float x, float z) const {
  const float fx = std::clamp(x / spacing(), 0.0f, float(_samples - 1));
  const float fz = std::clamp(z / spacing(), 0.0f, float(_samples - 1));
  const int x0 = std::min(int(fx), _samples - 2), z0 = std::min(int(fz), _samples - 2);
  const float tx = fx - float(x0), tz = fz - float(z0);
  const float a = at(x0, z0) + (at(x0 + 1, z0) - at(x0, z0)) * tx;
  const float b = at(x0, z0 + 1) + (at(x0 + 1, z0 + 1) - at(x0, z0 + 1)) * tx;
  return a + (b - a) * tz;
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
