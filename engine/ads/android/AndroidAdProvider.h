#pragma once

#include <jni.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "engine/ads/AdProvider.h"

namespace engine {

class World;

// The advertising network on a phone: the Yandex Mobile Ads SDK, reached through the small
// Java class com.flagfall.ads.AdsBridge (java/ next to this file), which makes every SDK call
// on the Android UI thread as the SDK requires and reports back through native methods. Those
// reports arrive on the UI thread and are handed to the game's main thread through the task
// queue, so the game sees them where it sees everything else.
//
// Written against the SDK's documented Java interface (RewardedAdLoader, InterstitialAdLoader,
// their load listeners, RewardedAd and InterstitialAd with their event listeners,
// AdRequestConfiguration.Builder, MobileAds.setAgeRestrictedUser); it is compiled only in the
// Android build.
class AndroidAdProvider : public AdProvider {
 public:
  explicit AndroidAdProvider(World& world);
  ~AndroidAdProvider() override;

  void SetAgeRestrictedUser(bool restricted) override;
  void Load(AdFormat format, const AdRequestConfiguration& request, Loaded loaded,
            Failed failed) override;
  void Show(AdId ad, std::weak_ptr<AdListener> listener) override;
  void Release(AdId ad) override;

  // From the Java side, on the UI thread.
  static void OnLoaded(std::int64_t request, std::int64_t ad);
  static void OnFailedToLoad(std::int64_t request, const std::string& description);
  static void OnEvent(std::int64_t ad, int kind, const std::string& description, int amount,
                      const std::string& type);

 private:
  struct Pending {
    AdFormat format;
    Loaded loaded;
    Failed failed;
  };
  struct Ad {
    AdFormat format;
    std::weak_ptr<AdListener> listener;
  };

  // On the main thread.
  void Deliver(std::int64_t ad, int kind, const std::string& description, int amount,
               const std::string& type);

  World& _world;
  jclass _bridge = nullptr;  // a global reference
  std::int64_t _nextRequest = 1;
  std::map<std::int64_t, Pending> _pending;
  std::map<AdId, Ad> _ads;
};

}  // namespace engine
