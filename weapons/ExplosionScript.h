#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Reflect.h"

// An explosion's sight and sound: each time it is shown it plays one of its sounds at random
// and removes itself a while later.
class ExplosionScript : public engine::Behaviour {
  FLAGFALL_REFLECT(ExplosionScript, engine::Behaviour, despawnTime, explosionSounds, audioSource)

 public:
  float despawnTime = 10;
  std::vector<engine::AssetRef<engine::AudioClip>> explosionSounds;
  engine::Ref<engine::AudioSource> audioSource;

  void OnEnable() override;

 private:
  engine::Routine DestroyTimer();
};
