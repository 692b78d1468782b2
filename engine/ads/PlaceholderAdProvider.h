#pragma once

#include <functional>
#include <map>
#include <optional>

#include "engine/ads/AdProvider.h"
#include "engine/ads/AdsOptions.h"
#include "engine/ads/PlaceholderAdView.h"
#include "engine/core/Random.h"
#include "engine/scene/Ref.h"

namespace engine {

class World;

// The advertising network of the desktop. Every load succeeds on the next main-loop turn. A
// shown advertisement is a drawn placeholder (window, offscreen) that the user watches and
// closes, or (headless) plays out by itself on the next turn: shown, impression, the reward
// unless told to close early, dismissed. One advertisement is on screen at a time.
class PlaceholderAdProvider : public AdProvider {
 public:
  PlaceholderAdProvider(World& world, AdsOptions options);

  void SetAgeRestrictedUser(bool restricted) override { _ageRestricted = restricted; }
  void Load(AdFormat format, const AdRequestConfiguration& request, Loaded loaded,
            Failed failed) override;
  void Show(AdId ad, std::weak_ptr<AdListener> listener) override;
  void Release(AdId ad) override;

  bool ageRestricted() const { return _ageRestricted; }
  bool onScreen() const { return _onScreen.has_value(); }
  // The drawn placeholder on screen, or null.
  PlaceholderAdView* view() const { return _view.get(); }
  // Headless: whether the advertisements that follow are closed before they pay out.
  void SetCloseEarly(bool closeEarly) { _options.closeEarly = closeEarly; }

 private:
  struct Ad {
    AdFormat format;
    std::weak_ptr<AdListener> listener;
  };

  // Tells the advertisement's listener, if it is still there to hear it.
  void Report(AdId id, const std::function<void(AdListener&)>& what);
  void Later(std::function<void()> work);
  const PlaceholderAdView::Creative& PickCreative();
  void PlayOut(AdId id, AdFormat format);
  void Closed(AdId id, bool paid);

  World& _world;
  AdsOptions _options;
  Random _random;
  bool _ageRestricted = false;
  std::map<AdId, Ad> _ads;
  AdId _next = 1;
  std::optional<AdId> _onScreen;
  Ref<PlaceholderAdView> _view;
};

}  // namespace engine
