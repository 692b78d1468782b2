#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Reflect.h"

namespace engine {

class World;

// Where the game is heard from: its transform is the listener's place and facing. The most
// recently enabled listener hears (when it goes, the one enabled before it).
class AudioListener : public Behaviour {
  FLAGFALL_REFLECT(AudioListener, engine::Behaviour)

 public:
  // The master volume, one for the run (kept by the audio system).
  static float volume(const World& world);
  static void SetVolume(World& world, float volume);

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
