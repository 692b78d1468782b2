#pragma once

#include <memory>

#include "engine/ads/AdError.h"
#include "engine/ads/AdProvider.h"
#include "engine/ads/AdRequestConfiguration.h"
#include "engine/ads/Interstitial.h"
#include "engine/ads/RewardedAd.h"
#include "engine/core/Event.h"

namespace engine {

class World;

// Loads advertisements of one format; each load ends in OnAdLoaded with the advertisement or
// in OnAdFailedToLoad. Without a provider in the world every load fails, saying so.
template <typename Ad>
class AdLoader {
 public:
  explicit AdLoader(World& world);
  AdLoader(const AdLoader&) = delete;
  AdLoader& operator=(const AdLoader&) = delete;

  void LoadAd(const AdRequestConfiguration& request);

  Event<const std::shared_ptr<Ad>&> OnAdLoaded;
  Event<const AdError&> OnAdFailedToLoad;

 private:
  World& _world;
  // Completions of loads still under way check it: the loader may be gone by then.
  std::shared_ptr<AdLoader*> _self = std::make_shared<AdLoader*>(this);
};

using RewardedAdLoader = AdLoader<RewardedAd>;
using InterstitialAdLoader = AdLoader<Interstitial>;

extern template class AdLoader<RewardedAd>;
extern template class AdLoader<Interstitial>;

}  // namespace engine
