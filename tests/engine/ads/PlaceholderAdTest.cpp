/*
 * Plays placeholder advertisements in a test world and compares the order of their events with an
 * expected list. AdDesk subscribes to both loaders before anything is loaded; a loaded ad is kept
 * and given handlers that append to one shared list. The tests load, show and then run frames,
 * because a show reports its events only as frames pass. Undrawn, a show ends by itself within one
 * frame; drawn, it stays until the close button is pressed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/AdLoader.h"
#include "engine/ads/AdsModule.h"
#include "engine/ads/PlaceholderAdProvider.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiSystem.h"
#include "support/TestWorld.h"

namespace {

// A loader and the advertisements it hands over, with every event written down in order.
struct AdDesk : TestWorld {
  explicit AdDesk(engine::AdsOptions options) {
    engine::InstallUi(**this);
    provider = static_cast<engine::PlaceholderAdProvider*>(&engine::InstallAds(**this, options));
    rewarded.OnAdLoaded.Add([this](const std::shared_ptr<engine::RewardedAd>& ad) {
      rewardedAd = ad;
      Watch(*ad, "rewarded");
      ad->OnRewarded.Add([this](const engine::Reward&) { events.push_back("rewarded"); });
    });
    interstitials.OnAdLoaded.Add([this](const std::shared_ptr<engine::Interstitial>& ad) {
      interstitial = ad;
      Watch(*ad, "interstitial");
    });
  }

  // Records the load itself, then subscribes to the rest, so it has to run while the ad is being
  // handed over and before anyone calls Show. The reward handler is added separately because only
  // a rewarded ad has that event.
  void Watch(engine::FullscreenAd& ad, std::string kind) {
    events.push_back(kind + " loaded");
    ad.OnAdShown.Add([this] { events.push_back("shown"); });
    ad.OnAdImpression.Add([this] { events.push_back("impression"); });
    ad.OnAdDismissed.Add([this] { events.push_back("dismissed"); });
    ad.OnAdFailedToShow.Add(
        [this](const engine::AdError& e) { events.push_back("failed: " + e.description); });
  }

  void Load() {
    rewarded.LoadAd(engine::AdRequestConfiguration::Builder("demo-rewarded-yandex").Build());
    interstitials.LoadAd(
        engine::AdRequestConfiguration::Builder("demo-interstitial-yandex").Build());
    Frames(1);
  }

  // Clicks the centre of the named element by injecting a press and a release there. If several
  // elements share the name, the last one found is used. A missing element fails the test but
  // returns only from Press, so the caller's next lines still run.
  void Press(const std::string& name) {
    world->GetSubsystem<engine::UiSystem>()->RefreshAll();
    engine::GameObject* object = nullptr;
    for (auto* rect : world->FindObjectsOfType<engine::RectTransform>())
      if (rect->gameObject().name() == name) object = &rect->gameObject();
    ASSERT_NE(object, nullptr) << name << " is not on screen";
    const engine::Vector2 at = object->GetComponent<engine::RectTransform>()->screenRect().center();
    auto& events_ = *world->GetSubsystem<engine::EventSystem>();
    events_.InjectPointer(0, at, true);
    events_.InjectPointer(0, at, false);
  }

  engine::PlaceholderAdProvider* provider = nullptr;
  // Members are initialised before the constructor body, so both loaders are created before
  // InstallAds has run.
  engine::RewardedAdLoader rewarded{**this};
  engine::InterstitialAdLoader interstitials{**this};
  std::shared_ptr<engine::RewardedAd> rewardedAd;
  std::shared_ptr<engine::Interstitial> interstitial;
  std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST(PlaceholderAds, HeadlessAnAdvertisementPlaysOutOnTheNextTurnAndPaysUnlessClosedEarly) {
  for (const bool closeEarly : {false, true}) {
    SCOPED_TRACE(closeEarly ? "closed early" : "watched");
    AdDesk desk({.closeEarly = closeEarly});
    desk.Load();
    ASSERT_TRUE(desk.rewardedAd && desk.interstitial);
    desk.rewardedAd->Show();
    EXPECT_TRUE(desk.provider->onScreen());
    desk.Frames(1);
    Events expected{"rewarded loaded", "interstitial loaded", "shown", "impression"};
    // The reward falls between the impression and the dismissal, and closing early removes just
    // that entry.
    if (!closeEarly) expected.push_back("rewarded");
    expected.push_back("dismissed");
    EXPECT_EQ(desk.events, expected);
    EXPECT_FALSE(desk.provider->onScreen());
    EXPECT_EQ(desk.world->FindObjectOfType<engine::PlaceholderAdView>(), nullptr) << "not drawn";
  }
}

TEST(PlaceholderAds, ADestroyedAdvertisementSaysNothingMore) {
  AdDesk desk({});
  desk.Load();
  desk.rewardedAd->Show();
  // Destroyed before a frame has run, the ad does not even report "shown". It also gives up the
  // screen, or the interstitial below could not be shown.
  desk.rewardedAd->Destroy();
  desk.Frames(2);
  EXPECT_EQ(desk.events, (Events{"rewarded loaded", "interstitial loaded"}));
  // One at a time: a second show while one is on screen fails.
  desk.interstitial->Show();
  // The refusal is listed after the first show's "dismissed", although this call comes before any
  // of those events is delivered.
  desk.interstitial->Show();
  desk.Frames(1);
  EXPECT_EQ(desk.events, (Events{"rewarded loaded", "interstitial loaded", "shown", "impression",
                                 "dismissed", "failed: the advertisement is already on screen"}));
}

// Window and offscreen: the placeholder covers the screen and counts down in real time; a
// rewarded one closed before the end pays nothing, one watched to the end pays once; an
// interstitial can be closed only when its countdown is over.
TEST(PlaceholderAds, DrawnThePlayerWatchesAndClosesIt) {
  AdDesk desk({.drawn = true, .rewardedSeconds = 2, .interstitialSeconds = 1});
  desk.Load();
  desk.rewardedAd->Show();
  desk.Frames(30);
  ASSERT_NE(desk.provider->view(), nullptr);
  desk.Press("AdCloseButton");
  desk.Frames(2);
  EXPECT_EQ(desk.events,
            (Events{"rewarded loaded", "interstitial loaded", "shown", "impression", "dismissed"}));
  EXPECT_EQ(desk.provider->view(), nullptr);

  desk.events.clear();
  // The loader's handler puts the new ad in rewardedAd, replacing the one already closed.
  desk.rewarded.LoadAd(engine::AdRequestConfiguration::Builder("demo-rewarded-yandex").Build());
  desk.Frames(1);
  desk.rewardedAd->Show();
  // Two seconds at 60 frames a second, and two frames more to be past the end. The reward is paid
  // while the ad is still up; "dismissed" waits for the press.
  desk.Frames(2 * 60 + 2);
  EXPECT_EQ(desk.events, (Events{"rewarded loaded", "shown", "impression", "rewarded"}));
  desk.Press("AdCloseButton");
  desk.Frames(1);
  EXPECT_EQ(desk.events.back(), "dismissed");

  desk.events.clear();
  // This interstitial has been waiting since the first Load. The 2 frames here and the 60 below
  // make 62, just over its one second.
  desk.interstitial->Show();
  desk.Frames(2);
  auto closeShown = [&] {
    for (auto* rect : desk.world->FindObjectsOfType<engine::RectTransform>())
      if (rect->gameObject().name() == "AdCloseButton") return true;
    return false;
  };
  EXPECT_FALSE(closeShown()) << "not before its countdown ends";
  desk.Frames(60);
  EXPECT_TRUE(closeShown());
  desk.Press("AdCloseButton");
  desk.Frames(1);
  EXPECT_EQ(desk.events, (Events{"shown", "impression", "dismissed"}));
}

}  // namespace
