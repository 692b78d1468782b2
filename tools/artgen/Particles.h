#pragma once

#include <cstdint>

#include "engine/core/Json.h"
#include "engine/math/Color.h"

namespace engine {

// The settings of one ParticleSystem component; what is not set keeps the engine's default.
struct ParticleLook {
  float duration = 0.5f;
  bool looping = false;
  bool playOnAwake = true;
  float lifetime = 1;
  float speed = 3;
  float size = 0.3f;
  float endSize = 0.3f;
  Color color = Color::white();
  Color endColor{1, 1, 1, 0};
  float gravity = 0;
  float rate = 0;   // a second, besides the burst
  int burst = 0;    // at time 0
  float cone = 25;  // degrees around the object's forward axis
  int maxParticles = 64;
  std::uint32_t seed = 1;
};

Json Particles(const ParticleLook& look);

}  // namespace engine
