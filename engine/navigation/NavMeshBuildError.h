#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Geometry or settings a navigation mesh cannot be baked from (no triangles, bad indices,
// nonsensical sizes), or a bake that Recast or Detour refused.
class NavMeshBuildError : public std::runtime_error {
 public:
  explicit NavMeshBuildError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
