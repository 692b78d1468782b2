#pragma once

#include "engine/ads/AdError.h"
#include "engine/ads/Reward.h"

namespace engine {

// Where a provider reports what happens to an advertisement it shows.
class AdListener {
 public:
  virtual ~AdListener() = default;
  virtual void AdShown() = 0;
  virtual void AdImpression() = 0;
  virtual void AdClicked() = 0;
  virtual void AdFailedToShow(const AdError& error) = 0;
  virtual void AdDismissed() = 0;
  virtual void AdRewarded(const Reward& reward) = 0;
};

}  // namespace engine
