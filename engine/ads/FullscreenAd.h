#pragma once

#include <memory>

#include "engine/ads/AdError.h"
#include "engine/ads/AdFormat.h"
#include "engine/ads/AdListener.h"
#include "engine/ads/AdProvider.h"
#include "engine/core/Event.h"

namespace engine {

// A loaded full-screen advertisement, handed over by its loader: shown once, then destroyed.
// Its events are raised on the main thread.
class FullscreenAd : public AdListener, public std::enable_shared_from_this<FullscreenAd> {
 public:
  FullscreenAd(AdProvider& provider, AdProvider::AdId id, AdFormat format)
      : _provider(provider), _id(id), _format(format) {}
  ~FullscreenAd() override { Destroy(); }
  FullscreenAd(const FullscreenAd&) = delete;
  FullscreenAd& operator=(const FullscreenAd&) = delete;

  void Show();
  // Frees it with the network; no event of it follows.
  void Destroy();
  bool destroyed() const { return _destroyed; }
  AdFormat format() const { return _format; }

  Event<> OnAdClicked;
  Event<> OnAdShown;
  Event<const AdError&> OnAdFailedToShow;
  Event<> OnAdImpression;
  Event<> OnAdDismissed;

  void AdShown() override;
  void AdImpression() override;
  void AdClicked() override;
  void AdFailedToShow(const AdError& error) override;
  void AdDismissed() override;
  void AdRewarded(const Reward& reward) override;

 protected:
  virtual void Rewarded(const Reward&) {}

 private:
  // Kept alive while a handler runs: one may well let go of it.
  template <typename F>
  void Dispatch(F&& raise);

  AdProvider& _provider;
  AdProvider::AdId _id;
  AdFormat _format;
  bool _destroyed = false;
};

}  // namespace engine
