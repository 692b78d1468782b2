/*
 * Plays a random explosion sound on being enabled and destroys its object after `despawnTime`
 * seconds.
 */
#include "weapons/ExplosionScript.h"

#include "engine/scene/World.h"

void ExplosionScript::OnEnable() {
  // Started before the early return, so a silent explosion is removed too.
  StartCoroutine(DestroyTimer());
  engine::AudioSource* source = audioSource.get();
  if (!source || explosionSounds.empty()) return;
  const int pick = world().random().Range(0, static_cast<int>(explosionSounds.size()));
  source->clip = explosionSounds[static_cast<std::size_t>(pick)];
  source->Play();
}

engine::Routine ExplosionScript::DestroyTimer() {
  co_await engine::WaitForSeconds{despawnTime};
  world().Destroy(gameObject());
}
