#include "Source/Scripts/Game/PooledEffect.h"

#include <algorithm>

#include "Source/Scripts/Game/EffectsPool.h"
#include "engine/scene/World.h"

bool PooledEffect::IsPlaying() const {
  return std::any_of(_particles.begin(), _particles.end(),
                     [](const auto& p) { return p && p->isPlaying(); }) ||
         std::any_of(_sounds.begin(), _sounds.end(),
                     [](const auto& s) { return s && s->isPlaying(); });
}

void PooledEffect::LateUpdate() {
  if (!_pool || world().time().frameCount <= _shownFrame || IsPlaying()) return;
  _pool->Return(*this);
}

void PooledEffect::Replay() {
  _shownFrame = world().time().frameCount;
  // Sounds that play on awake start again as the object goes live; particles need telling.
  for (const auto& p : _particles)
    if (p) p->Restart();
}
