#pragma once

#include <string>

namespace engine {

// What the network grants for a rewarded advertisement watched to the end.
struct Reward {
  int amount = 1;
  std::string type;
};

}  // namespace engine
