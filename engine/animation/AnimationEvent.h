#pragma once

#include <string>

namespace engine {

// A named moment of a clip (a footstep, a shell ejected), raised by the animator playing it.
struct AnimationEvent {
  float time = 0;
  std::string functionName;
  std::string stringParameter;
  float floatParameter = 0;
  int intParameter = 0;
};

}  // namespace engine
