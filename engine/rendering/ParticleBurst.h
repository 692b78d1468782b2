#pragma once

#include "engine/scene/Reflect.h"

namespace engine {

// `count` particles at once, `time` seconds into each cycle of a particle system.
struct ParticleBurst {
  FLAGFALL_REFLECT(ParticleBurst, void, time, count)

  float time = 0;
  int count = 10;
};

}  // namespace engine
