#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"

namespace engine {

// The result of sampling the navigation mesh near a point.
struct NavMeshHit {
  Vector3 position;
  float distance = 0;      // from the sampled point
  std::uint32_t mask = 0;  // the area bit of the polygon found
  bool hit = false;
};

}  // namespace engine
