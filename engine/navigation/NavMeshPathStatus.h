#pragma once

namespace engine {

enum class NavMeshPathStatus {
  Complete,  // the path ends at the destination
  Partial,   // the destination cannot be reached; the path ends as close as it gets
  Invalid,   // no path at all
};

}  // namespace engine
