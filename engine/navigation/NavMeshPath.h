#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshPathStatus.h"

namespace engine {

// A path on the navigation mesh as the corners where it turns, start and end included.
struct NavMeshPath {
  std::vector<Vector3> corners;
  NavMeshPathStatus status = NavMeshPathStatus::Invalid;
};

}  // namespace engine
