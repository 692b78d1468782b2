#pragma once

#include <string>

namespace engine {

// Why an advertisement did not load or could not be shown, as the network says it.
struct AdError {
  std::string description;
};

}  // namespace engine
