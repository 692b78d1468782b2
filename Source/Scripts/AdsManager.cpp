/*
 * Keeps one advertisement of each kind loaded and takes it through request, load, show and
 * dismissal. Awake builds the loaders and Start makes the first requests, so Awake has to run
 * first. A loaded advertisement sits in one pointer and moves to a `_shown` one while on screen,
 * which frees the first for its successor. The loading flags tell the retry and the rewarded
 * dismissal whether a request is already out, and failed loads share one delayed retry. Beside
 * this cycle, a small downloaded file sets a switch kept by the world, which both show methods
 * consult.
 */
#include "Source/Scripts/AdsManager.h"

#include <algorithm>

#include "Source/Scripts/AdsSettings.h"
#include "engine/ads/MobileAds.h"
#include "engine/core/Json.h"
#include "engine/core/JsonFile.h"
#include "engine/network/HttpClient.h"
#include "engine/scene/World.h"
#include "engine/storage/SettingsAsset.h"
#include "framework/SingletonRegistry.h"

namespace {

// Where the switch lives for the whole run: managers come and go, it stays as it was set.
struct SwitchStore : engine::Subsystem {
  AdsManager::ZephranSettings settings;
};

}  // namespace

AdsManager* AdsManager::Instance(engine::World& world) {
  return Velmor::SingletonRegistry::Of(world).Find<AdsManager>();
}

// The first caller creates the store, with the default of on; later callers get a reference into
// that same store, so a write through it is seen by every manager of this world.
AdsManager::ZephranSettings& AdsManager::zephranSettings(engine::World& world) {
  if (SwitchStore* store = world.GetSubsystem<SwitchStore>()) return store->settings;
  return world.AddSubsystem<SwitchStore>().settings;
}

// Parsing runs without exceptions: bad text gives a discarded value, which the chain turns into a
// message. The order matters: the key is looked up only in an object, and its type is read only
// once the key is known to be there. For {"IsAdsAvailable": 1} the result is not ok, with the
// problem "IsAdsAvailable is a number, not a boolean".
AdsManager::SwitchText AdsManager::ReadSwitch(std::string_view text) {
  SwitchText read;
  const engine::Json json = engine::Json::parse(text, nullptr, false);
  if (text.empty())
    read.problem = "the file is empty";
  else if (json.is_discarded())
    read.problem = "the file is not JSON";
  else if (!json.is_object())
    read.problem = std::string("the file holds a JSON ") + json.type_name() + ", not an object";
  else if (!json.contains("IsAdsAvailable"))
    read.problem = "the object has no IsAdsAvailable";
  else if (!json["IsAdsAvailable"].is_boolean())
    read.problem = std::string("IsAdsAvailable is a ") + json["IsAdsAvailable"].type_name() +
                   ", not a boolean";
  else {
    read.ok = true;
    read.settings.IsAdsAvailable = json["IsAdsAvailable"].get<bool>();
  }
  return read;
}

void AdsManager::Awake() {
  engine::World& w = world();
  Velmor::SingletonRegistry::Of(w).Set<AdsManager>(this);
  Register();
  rewardedAdLoader = std::make_unique<engine::RewardedAdLoader>(w);
  rewardedAdLoader->OnAdLoaded.Add(this, &AdsManager::OnRewardedLoaded);
  rewardedAdLoader->OnAdFailedToLoad.Add(this, &AdsManager::OnLoadFailed);
  interstitialAdLoader = std::make_unique<engine::InterstitialAdLoader>(w);
  interstitialAdLoader->OnAdLoaded.Add(this, &AdsManager::OnInterstitialLoaded);
  interstitialAdLoader->OnAdFailedToLoad.Add(this, &AdsManager::OnLoadFailed);
  CheckSwitch();
}

void AdsManager::Start() {
  RequestRewarded();
  RequestInterstitial();
}

void AdsManager::OnDestroy() {
  Velmor::SingletonRegistry::Of(world()).Clear<AdsManager>(this);
  Forget();
}

// --- requests

void AdsManager::RequestRewarded() {
  engine::MobileAds::SetAgeRestrictedUser(world(), true);
  if (rewardedAd) rewardedAd->Destroy();
  rewardedAd = nullptr;
  // Set before LoadAd, so that a callback raised from inside the call would clear it and not be
  // overwritten.
  _rewardedLoading = true;
  rewardedAdLoader->LoadAd(engine::AdRequestConfiguration::Builder(kRewardedAdUnit).Build());
  world().log().Info("Requested Rewarded");
}

void AdsManager::RequestInterstitial() {
  engine::MobileAds::SetAgeRestrictedUser(world(), true);
  if (interstitial) interstitial->Destroy();
  interstitial = nullptr;
  _interstitialLoading = true;
  interstitialAdLoader->LoadAd(
      engine::AdRequestConfiguration::Builder(kInterstitialAdUnit).Build());
  world().log().Info("Requested interstitial ad");
}

void AdsManager::Watch(engine::FullscreenAd& ad) {
  engine::Log& log = world().log();
  ad.OnAdClicked.Add([&log] { log.Info("Ad Clicked"); });
  ad.OnAdShown.Add([&log] { log.Info("Ad Shown"); });
  ad.OnAdImpression.Add([&log] { log.Info("Impression"); });
  ad.OnAdFailedToShow.Add([this, &ad](const engine::AdError&) { OnShowFailed(ad); });
}

void AdsManager::OnRewardedLoaded(const std::shared_ptr<engine::RewardedAd>& ad) {
  _rewardedLoading = false;
  // A load of either kind brings the wait back to 5 seconds.
  _retrySeconds = kFirstRetrySeconds;
  rewardedAd = ad;
  // Each advertisement is wired once, whatever the number of show requests it meets.
  Watch(*ad);
  ad->OnAdDismissed.Add(this, &AdsManager::OnRewardedDismissed);
  ad->OnRewarded.Add([this](const engine::Reward&) {
    OnReward.Raise(_rewardId);
    // The advertisement on screen is held by `_shownRewarded`, so asking for the next one leaves
    // it alone. The loading flag, or the next advertisement once loaded, then stops
    // OnRewardedDismissed from asking again.
    RequestRewarded();
    world().log().Info("Rewarded");
  });
  world().log().Info("Ad Loaded");
}

void AdsManager::OnInterstitialLoaded(const std::shared_ptr<engine::Interstitial>& ad) {
  _interstitialLoading = false;
  _retrySeconds = kFirstRetrySeconds;
  interstitial = ad;
  Watch(*ad);
  ad->OnAdDismissed.Add(this, &AdsManager::OnInterstitialDismissed);
}

void AdsManager::OnLoadFailed(const engine::AdError& error) {
  _rewardedLoading = _interstitialLoading = false;
  world().log().Info("Failed To Load");
  // A network that fails to fill is asked again, less and less often: the vendor asks apps not
  // to hammer it.
  if (_retry) return;
  // While one retry waits, further failures neither add another nor lengthen the wait. Failures in
  // a row wait 5, 10, 20, 40, 80 and 160 seconds, then 300, since 320 is over the cap.
  _retry = StartCoroutine(RetryLoads(_retrySeconds));
  _retrySeconds = std::min(_retrySeconds * 2, kMaxRetrySeconds);
  (void)error;
}

engine::Routine AdsManager::RetryLoads(float seconds) {
  co_await engine::WaitForSecondsRealtime{seconds};
  // Cleared before the requests, because OnLoadFailed starts no new retry while this handle is
  // set.
  _retry = {};
  if (!interstitial && !_interstitialLoading) RequestInterstitial();
  if (!rewardedAd && !_rewardedLoading) RequestRewarded();
}

// --- showing

void AdsManager::ShowRewarded(int id) {
  // Read at every call, so a switch downloaded mid-run takes effect from the next show; loading
  // goes on whatever it says.
  if (!zephranSettings(world()).IsAdsAvailable) return;
  _rewardId = id;
  if (!rewardedAd) {
    world().log().Info("Rewarded hasn't loaded");
    return;
  }
  // On screen until dismissed: a second request meanwhile finds nothing loaded.
  _shownRewarded = std::move(rewardedAd);
  _shownRewarded->Show();
  world().log().Info("Rewarded Show");
}

void AdsManager::ShowInterstitial() {
  if (!zephranSettings(world()).IsAdsAvailable) return;
  if (!interstitial) {
    world().log().Info("Interstitial hasn't loaded");
    return;
  }
  // The move leaves `interstitial` null, so a second call stops at the test above until another
  // has loaded.
  _shownInterstitial = std::move(interstitial);
  _shownInterstitial->Show();
}

void AdsManager::OnRewardedDismissed() {
  if (_shownRewarded) _shownRewarded->Destroy();
  _shownRewarded = nullptr;
  world().log().Info("Dismissed");
  // Closed before it paid: nothing asked for the next one yet.
  if (!rewardedAd && !_rewardedLoading) RequestRewarded();
}

void AdsManager::OnInterstitialDismissed() {
  if (_shownInterstitial) _shownInterstitial->Destroy();
  _shownInterstitial = nullptr;
  world().log().Info("Dismissed");
  RequestInterstitial();
  OnInterstitialClose.Raise();
}

void AdsManager::OnShowFailed(const engine::FullscreenAd& ad) {
  // The one that failed is done with; the network gets a fresh request of each kind.
  if (_shownRewarded.get() == &ad) {
    _shownRewarded->Destroy();
    _shownRewarded = nullptr;
  }
  if (_shownInterstitial.get() == &ad) {
    _shownInterstitial->Destroy();
    _shownInterstitial = nullptr;
  }
  RequestRewarded();
  RequestInterstitial();
  world().log().Info("Failed To Show");
}

// --- the remote switch

void AdsManager::CheckSwitch() {
  engine::World& w = world();
  const AdsSettings settings =
      engine::SettingsAsset::Load<AdsSettings>(w.assets(), AdsSettings::kAsset);
  engine::HttpClient* http = w.GetSubsystem<engine::HttpClient>();
  if (!http) {
    w.log().Info("Advertising switch not checked: no network");
    return;
  }
  engine::HttpRequest request;
  request.url = settings.GLOBAL_SITE_LINK + SETTINGS_FILE_NAME;
  // OnSwitchDownloaded rebuilds this same path to read the file, so the two must stay alike.
  request.file = w.persistentDataPath() / SETTINGS_FILE_NAME;
  request.extraCaFile = settings.CertificateAuthority;
  request.maxBytes = kSwitchMaxBytes;
  request.timeoutSeconds = kSwitchSeconds;
  request.connectTimeoutSeconds = kSwitchSeconds;
  _switchDownload = http->Get(
      std::move(request), [this](const engine::HttpResult& result) { OnSwitchDownloaded(result); });
}

void AdsManager::OnSwitchDownloaded(const engine::HttpResult& result) {
  engine::World& w = world();
  ZephranSettings& current = zephranSettings(w);
  // Worded before anything changes, so each early return below logs the value that stays in force.
  const char* stays = current.IsAdsAvailable ? "advertising stays on" : "advertising stays off";
  if (!result.ok) {
    w.log().Info("Advertising switch not downloaded ({}): {}", stays, result.error);
    return;
  }
  const std::filesystem::path file = w.persistentDataPath() / SETTINGS_FILE_NAME;
  std::string text;
  try {
    text = engine::JsonFile::ReadText(file);
  } catch (const std::exception& e) {
    w.log().Warning("Advertising switch unreadable ({}): {}", stays, e.what());
    return;
  }
  // A finished download says nothing about the content: a web page served in the file's place is
  // not JSON, and the switch keeps its value.
  const SwitchText read = ReadSwitch(text);
  if (!read.ok) {
    w.log().Warning("Advertising switch {} ignored ({}): {}", file.string(), stays, read.problem);
    return;
  }
  // `current` refers into the world's store, so this assignment is what turns advertising on or
  // off, for later managers as well.
  current = read.settings;
  w.log().Info("Advertising switch: advertising {}", current.IsAdsAvailable ? "on" : "off");
}
