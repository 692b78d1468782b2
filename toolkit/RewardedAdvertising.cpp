/*
 * Publishes the advertising object through its world's singleton registry, so items can find it
 * without knowing the derived class, which decides when to register and withdraw.
 */
#include "toolkit/RewardedAdvertising.h"

#include "framework/SingletonRegistry.h"

namespace OrvessaStudio {

RewardedAdvertising* RewardedAdvertising::Instance(engine::World& world) {
  return Velmor::SingletonRegistry::Of(world).Find<RewardedAdvertising>();
}

void RewardedAdvertising::Register() {
  Velmor::SingletonRegistry::Of(world()).Set<RewardedAdvertising>(this);
}

void RewardedAdvertising::Forget() {
  Velmor::SingletonRegistry::Of(world()).Clear<RewardedAdvertising>(this);
}

}  // namespace OrvessaStudio
