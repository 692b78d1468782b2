/*
 * Forwards volume and enabling to the world's AudioSystem, which holds the state; in a world
 * without one, the volume reads as 1 and the other calls do nothing.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/scene/World.h"

namespace engine {

float AudioListener::volume(const World& world) {
  const auto* system = world.GetSubsystem<AudioSystem>();
  return system ? system->volume() : 1.0f;
}

void AudioListener::SetVolume(World& world, float volume) {
  if (auto* system = world.GetSubsystem<AudioSystem>()) system->SetVolume(volume);
}

void AudioListener::OnEnable() {
  if (auto* system = world().GetSubsystem<AudioSystem>()) system->AddListener(*this);
}

void AudioListener::OnDisable() {
  if (auto* system = world().GetSubsystem<AudioSystem>()) system->RemoveListener(*this);
}

}  // namespace engine
