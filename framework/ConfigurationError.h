#pragma once

#include <stdexcept>
#include <string>

namespace Velmor {

// A boot scene that cannot start the game (duplicate states or systems, a missing record).
// Start-up stops with one error line instead of running half set up.
class ConfigurationError : public std::runtime_error {
 public:
  explicit ConfigurationError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Velmor
