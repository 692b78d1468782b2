#pragma once

#include "engine/ads/FullscreenAd.h"
#include "engine/ads/Reward.h"

namespace engine {

// A full-screen advertisement that pays out when it is watched to the end.
class RewardedAd : public FullscreenAd {
 public:
  static constexpr AdFormat kFormat = AdFormat::Rewarded;

  RewardedAd(AdProvider& provider, AdProvider::AdId id) : FullscreenAd(provider, id, kFormat) {}

  Event<const Reward&> OnRewarded;

 protected:
  void Rewarded(const Reward& reward) override { OnRewarded.Raise(reward); }
};

}  // namespace engine
