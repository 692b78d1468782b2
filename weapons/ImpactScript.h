#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Reflect.h"

// A one-off impact effect: at its first frame it plays one of its sounds at random and removes
// itself a while later. (The bullets' impacts are pooled copies that go back to their pool
// instead.)
class ImpactScript : public engine::Behaviour {
  FLAGFALL_REFLECT(ImpactScript, engine::Behaviour, despawnTimer, impactSounds, audioSource)

 public:
  float despawnTimer = 10;
  std::vector<engine::AssetRef<engine::AudioClip>> impactSounds;
  engine::Ref<engine::AudioSource> audioSource;

  void Start() override;

 private:
  engine::Routine DespawnTimer();
};
