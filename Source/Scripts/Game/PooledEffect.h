#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Reflect.h"

class EffectsPool;

namespace engine {
class Prefab;
}

// One copy of an effect template made by an EffectsPool. It goes back to its pool once all its
// particles and sounds have finished, and never before the end of the frame it was shown in.
class PooledEffect : public engine::Behaviour {
  FLAGFALL_REFLECT(PooledEffect, engine::Behaviour)

 public:
  // A particle system or a sound of the effect is still going.
  bool IsPlaying() const;

  void LateUpdate() override;

 private:
  friend class EffectsPool;

  // Plays the effect again from its start, as a fresh copy would.
  void Replay();

  EffectsPool* _pool = nullptr;  // null once the pool is gone
  const engine::Prefab* _template = nullptr;
  std::int64_t _shownFrame = 0;
  std::vector<engine::Ref<engine::ParticleSystem>> _particles;
  std::vector<engine::Ref<engine::AudioSource>> _sounds;
};
