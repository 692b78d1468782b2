#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ads/AdLoader.h"
#include "engine/core/Event.h"
#include "engine/network/HttpDownload.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Routine.h"
#include "toolkit/RewardedAdvertising.h"

namespace engine {
struct HttpResult;
}

// The game's one gateway to advertisements. It keeps a rewarded advertisement and an
// interstitial loaded, shows them on request and turns a rewarded advertisement watched to
// the end into OnReward with the id its requester chose. At start it downloads the remote
// switch (GLOBAL_SITE_LINK + "zephran.txt"), which can turn every advertisement off.
class AdsManager : public OrvessaStudio::RewardedAdvertising {
  FLAGFALL_REFLECT(AdsManager, OrvessaStudio::RewardedAdvertising)

 public:
  // The remote switch.
  struct ZephranSettings {
    FLAGFALL_REFLECT(ZephranSettings, void, IsAdsAvailable)
    bool IsAdsAvailable = true;
  };

  static constexpr const char* SETTINGS_FILE_NAME = "zephran.txt";
  static constexpr const char* kRewardedAdUnit = "demo-rewarded-yandex";
  static constexpr const char* kInterstitialAdUnit = "demo-interstitial-yandex";
  // The switch is a few bytes; anything much bigger or slower is not it.
  static constexpr std::uint64_t kSwitchMaxBytes = 64 * 1024;
  static constexpr double kSwitchSeconds = 10;
  // After a failed load both kinds are asked for again, first after this long, then after
  // twice as long each time, up to the cap.
  static constexpr float kFirstRetrySeconds = 5;
  static constexpr float kMaxRetrySeconds = 300;

  // The most recently created manager, or null.
  static AdsManager* Instance(engine::World& world);
  // The switch as it stands in this run: on until a downloaded file says otherwise; it outlives
  // the managers.
  static ZephranSettings& zephranSettings(engine::World& world);

  // What a downloaded switch file says: the record, or why it is not one.
  struct SwitchText {
    bool ok = false;
    ZephranSettings settings;
    std::string problem;
  };
  static SwitchText ReadSwitch(std::string_view text);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void ShowRewarded(int id) override;
  void ShowInterstitial();

  // Raised when an interstitial has been closed.
  engine::Event<> OnInterstitialClose;

  bool switchPending() const { return _switchDownload.pending(); }

 private:
  void RequestRewarded();
  void RequestInterstitial();
  void OnRewardedLoaded(const std::shared_ptr<engine::RewardedAd>& ad);
  void OnInterstitialLoaded(const std::shared_ptr<engine::Interstitial>& ad);
  void OnLoadFailed(const engine::AdError& error);
  void OnShowFailed(const engine::FullscreenAd& ad);
  void Watch(engine::FullscreenAd& ad);
  void OnRewardedDismissed();
  void OnInterstitialDismissed();
  engine::Routine RetryLoads(float seconds);
  void CheckSwitch();
  void OnSwitchDownloaded(const engine::HttpResult& result);

  std::unique_ptr<engine::RewardedAdLoader> rewardedAdLoader;
  std::shared_ptr<engine::RewardedAd> rewardedAd;
  std::unique_ptr<engine::InterstitialAdLoader> interstitialAdLoader;
  std::shared_ptr<engine::Interstitial> interstitial;
  int _rewardId = 0;
  // On screen, from the show until dismissed or failed.
  std::shared_ptr<engine::RewardedAd> _shownRewarded;
  std::shared_ptr<engine::Interstitial> _shownInterstitial;
  bool _rewardedLoading = false;
  bool _interstitialLoading = false;
  engine::RoutineHandle _retry;
  float _retrySeconds = kFirstRetrySeconds;
  engine::HttpDownload _switchDownload;
};
