/*
 * Turns the provider's listener calls into events and stops passing them on once the advertisement
 * is destroyed. The object must be owned by a shared_ptr, since Dispatch calls shared_from_this.
 */
#include "engine/ads/FullscreenAd.h"

namespace engine {

template <typename F>
void FullscreenAd::Dispatch(F&& raise) {
  if (_destroyed) return;
  const std::shared_ptr<FullscreenAd> self = shared_from_this();
  raise();
}

void FullscreenAd::Show() {
  if (!_destroyed) _provider.Show(_id, weak_from_this());
}

void FullscreenAd::Destroy() {
  if (_destroyed) return;
  // Set before the release, so the destructor's call after an explicit Destroy does not release
  // the id twice.
  _destroyed = true;
  _provider.Release(_id);
}

void FullscreenAd::AdShown() {
  Dispatch([this] { OnAdShown.Raise(); });
}

void FullscreenAd::AdImpression() {
  Dispatch([this] { OnAdImpression.Raise(); });
}

void FullscreenAd::AdClicked() {
  Dispatch([this] { OnAdClicked.Raise(); });
}

void FullscreenAd::AdFailedToShow(const AdError& error) {
  Dispatch([this, &error] { OnAdFailedToShow.Raise(error); });
}

void FullscreenAd::AdDismissed() {
  Dispatch([this] { OnAdDismissed.Raise(); });
}

void FullscreenAd::AdRewarded(const Reward& reward) {
  Dispatch([this, &reward] { Rewarded(reward); });
}

}  // namespace engine
