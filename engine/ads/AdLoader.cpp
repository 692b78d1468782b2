/*
 * Hands a load request to the world's provider and turns its answer into one of the loader's two
 * events. The callbacks hold only a weak pointer to the loader's own handle, so a loader destroyed
 * meanwhile raises nothing.
 */
#include "engine/ads/AdLoader.h"

#include "engine/scene/World.h"

namespace engine {

template <typename Ad>
AdLoader<Ad>::AdLoader(World& world) : _world(world) {}

template <typename Ad>
void AdLoader<Ad>::LoadAd(const AdRequestConfiguration& request) {
  AdProvider* provider = _world.GetSubsystem<AdProvider>();
  const std::weak_ptr<AdLoader*> self = _self;
  if (!provider) {
    // Reported on a later turn, as a network would.
    _world.tasks().Post([self] {
      if (const auto loader = self.lock())
        (*loader)->OnAdFailedToLoad.Raise(AdError{"no advertising provider"});
    });
    return;
  }
  provider->Load(
      Ad::kFormat, request,
      [self, provider](AdProvider::AdId id) {
        // Built before the loader is looked up: if the loader is gone, the advertisement's
        // destructor releases the id.
        const auto ad = std::make_shared<Ad>(*provider, id);
        if (const auto loader = self.lock()) (*loader)->OnAdLoaded.Raise(ad);
      },
      [self](const AdError& error) {
        if (const auto loader = self.lock()) (*loader)->OnAdFailedToLoad.Raise(error);
      });
}

template class AdLoader<RewardedAd>;
template class AdLoader<Interstitial>;

}  // namespace engine
