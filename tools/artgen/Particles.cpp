/*
 * Turns a ParticleLook into the JSON of a ParticleSystem component, rounding the floats and
 * converting the colours through ContentWriter's static helpers, so a caller can pass the result
 * straight to Node::Add.
 */
#include "Particles.h"

#include "ContentWriter.h"

namespace engine {

Json Particles(const ParticleLook& look) {
  using W = ContentWriter;
  Json j{{"type", "ParticleSystem"},
         {"duration", W::Round(look.duration)},
         {"looping", look.looping},
         {"playOnAwake", look.playOnAwake},
         {"startLifetime", W::Round(look.lifetime)},
         {"startSpeed", W::Round(look.speed)},
         {"startSize", W::Round(look.size)},
         {"endSize", W::Round(look.endSize)},
         {"startColor", W::Rgba(look.color)},
         {"endColor", W::Rgba(look.endColor)},
         {"gravityModifier", W::Round(look.gravity)},
         {"emissionRate", W::Round(look.rate)}};
  // The array is written even when burst is 0, so the key is present either way.
  j["bursts"] = Json::array();
  if (look.burst > 0) j["bursts"].push_back(Json{{"time", 0}, {"count", look.burst}});
  j["coneAngle"] = W::Round(look.cone);
  j["maxParticles"] = look.maxParticles;
  j["seed"] = look.seed;
  return j;
}

}  // namespace engine
