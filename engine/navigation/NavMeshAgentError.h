#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Asking a navigation agent to move while it is disabled or not placed on the navigation mesh.
// Game code that can meet this (a bot that has just left a vehicle) catches it.
class NavMeshAgentError : public std::runtime_error {
 public:
  explicit NavMeshAgentError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
