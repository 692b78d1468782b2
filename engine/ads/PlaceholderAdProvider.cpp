/*
 * Plays the part of an advertising network with nothing but the main loop's task queue and a map
 * of loaded advertisements. Load makes an entry and announces it a turn later; Show claims the
 * single screen slot, then either plays the events out by itself or opens a drawn view whose
 * callbacks drive them. Events of a shown advertisement go through Report, which looks the entry
 * up afresh, so releasing it silences whatever is still queued.
 */
#include "engine/ads/PlaceholderAdProvider.h"

#include <array>

#include "engine/scene/World.h"

namespace engine {

namespace {

// Made-up advertisers, one picked for each advertisement shown.
const std::array<PlaceholderAdView::Creative, 4> kCreatives = {{
    {"NORTHWIND BOOTS",
     "Made for mud, snow and long marches. Free delivery this week.",
     {0.18f, 0.48f, 0.88f, 1}},
    {"SUMMIT COLA", "Ice cold since 1962. Now in the tall can.", {0.78f, 0.22f, 0.2f, 1}},
    {"HARBOUR BANK",
     "Put a little aside every day. Your savings, your harbour.",
     {0.16f, 0.55f, 0.42f, 1}},
    {"ORBIT RADIO", "All the hits, all night long. Tune in anywhere.", {0.45f, 0.3f, 0.7f, 1}},
}};

const char* Describe(AdFormat format) {
  return format == AdFormat::Rewarded ? "rewarded" : "interstitial";
}

}  // namespace

PlaceholderAdProvider::PlaceholderAdProvider(World& world, AdsOptions options)
    : _world(world), _options(options), _random(options.seed) {}

void PlaceholderAdProvider::Later(std::function<void()> work) {
  _world.tasks().Post(std::move(work));
}

// Looked up for each event, because a handler of one may release the advertisement before the
// next. The locked pointer keeps the listener alive during the call even if the handler erases
// this entry.
void PlaceholderAdProvider::Report(AdId id, const std::function<void(AdListener&)>& what) {
  const auto it = _ads.find(id);
  if (it == _ads.end()) return;  // released meanwhile
  if (const std::shared_ptr<AdListener> listener = it->second.listener.lock()) what(*listener);
}

void PlaceholderAdProvider::Load(AdFormat format, const AdRequestConfiguration& request,
                                 Loaded loaded, Failed failed) {
  if (request.adUnitId().empty()) {
    Later([failed = std::move(failed)] { failed(AdError{"no ad unit identifier"}); });
    return;
  }
  const AdId id = _next++;
  // Entered before the answer is posted, so that a Release in between is noticed when the posted
  // work runs.
  _ads[id] = Ad{format, {}};
  Later([this, id, loaded = std::move(loaded)] {
    // Released before it arrived: nobody wants it any more.
    if (_ads.contains(id)) loaded(id);
  });
}

const PlaceholderAdView::Creative& PlaceholderAdProvider::PickCreative() {
  return kCreatives[static_cast<std::size_t>(
      _random.Range(0, static_cast<int>(kCreatives.size())))];
}

void PlaceholderAdProvider::Show(AdId id, std::weak_ptr<AdListener> listener) {
  const auto it = _ads.find(id);
  if (it == _ads.end()) return;
  // Goes straight to the listener passed to this call, not through Report, which would tell the
  // one stored by an earlier Show.
  const auto fail = [this, listener](std::string why) {
    Later([listener, why = std::move(why)] {
      if (const auto l = listener.lock()) l->AdFailedToShow(AdError{why});
    });
  };
  // Checked before anything is stored: a refused Show leaves the advertisement on screen, its
  // listener and the random sequence as they were.
  if (_onScreen) {
    fail(_onScreen == id ? "the advertisement is already on screen"
                         : "another advertisement is on screen");
    return;
  }
  it->second.listener = std::move(listener);
  const AdFormat format = it->second.format;
  const PlaceholderAdView::Creative& creative = PickCreative();
  _onScreen = id;
  _world.log().Info("Advertisement placeholder: {} ({})", creative.headline, Describe(format));
  // Raised within Show itself, so it comes before the listener's AdShown, which waits for a later
  // turn.
  onAdShown.Raise(format);
  if (!_options.drawn) {
    Later([this, id, format] { PlayOut(id, format); });
    return;
  }
  const float seconds =
      format == AdFormat::Rewarded ? _options.rewardedSeconds : _options.interstitialSeconds;
  _view = &PlaceholderAdView::Create(
      _world, format, creative, seconds,
      {.paid = [this, id] { Report(id, [](AdListener& l) {
                              l.AdRewarded(Reward{1, "reward"});
                            }); },
       .closed = [this, id](bool paid) { Closed(id, paid); }});
  Later([this, id] {
    Report(id, [](AdListener& l) { l.AdShown(); });
    Report(id, [](AdListener& l) { l.AdImpression(); });
  });
}

void PlaceholderAdProvider::PlayOut(AdId id, AdFormat format) {
  Report(id, [](AdListener& l) { l.AdShown(); });
  Report(id, [](AdListener& l) { l.AdImpression(); });
  if (format == AdFormat::Rewarded && !_options.closeEarly)
    Report(id, [](AdListener& l) { l.AdRewarded(Reward{1, "reward"}); });
  // The slot is freed before the dismissal is reported, so a handler of AdDismissed can show the
  // next advertisement at once.
  _onScreen.reset();
  Report(id, [](AdListener& l) { l.AdDismissed(); });
}

// Called by the view while it closes. The slot is free from here on, while the listener hears of
// the dismissal on a later turn.
void PlaceholderAdProvider::Closed(AdId id, bool paid) {
  _view = nullptr;
  _onScreen.reset();
  _world.log().Info("Advertisement placeholder closed{}", paid ? "" : " before the end");
  Later([this, id] { Report(id, [](AdListener& l) { l.AdDismissed(); }); });
}

void PlaceholderAdProvider::Release(AdId id) {
  _ads.erase(id);
}

}  // namespace engine
