#pragma once

#include "engine/ads/FullscreenAd.h"

namespace engine {

// A full-screen advertisement shown between two moments of play.
class Interstitial : public FullscreenAd {
 public:
  static constexpr AdFormat kFormat = AdFormat::Interstitial;

  Interstitial(AdProvider& provider, AdProvider::AdId id) : FullscreenAd(provider, id, kFormat) {}
};

}  // namespace engine
