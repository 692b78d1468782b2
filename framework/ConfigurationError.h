#pragma once

#include <stdexcept>
#include <string>

namespace Velmor {

// A boot scene that cannot start the game (duplicate states, systems or screens, a missing
// state or record). It leaves the frame loop, so the run ends with its message rather than
// going on half set up.
class ConfigurationError : public std::runtime_error {
 public:
  explicit ConfigurationError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Velmor
