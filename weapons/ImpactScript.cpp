/*
 * Plays one randomly picked sound when the effect starts and destroys the object after a delay.
 */
#include "weapons/ImpactScript.h"

#include "engine/scene/World.h"

void ImpactScript::Start() {
  // Started before the early return, so that an effect without sounds is still removed.
  StartCoroutine(DespawnTimer());
  engine::AudioSource* source = audioSource.get();
  if (!source || impactSounds.empty()) return;
  const int pick = world().random().Range(0, static_cast<int>(impactSounds.size()));
  source->clip = impactSounds[static_cast<std::size_t>(pick)];
  source->Play();
}

engine::Routine ImpactScript::DespawnTimer() {
  co_await engine::WaitForSeconds{despawnTimer};
  world().Destroy(gameObject());
}
