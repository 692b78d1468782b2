/*
 * Returns the world's advertising provider, adding the one for the platform when there is none. A
 * second call hands back the existing provider, and the options passed to it have no effect.
 */
#include "engine/ads/AdsModule.h"

#include "engine/ads/PlaceholderAdProvider.h"
#include "engine/ads/PlaceholderAdView.h"
#include "engine/scene/World.h"

#ifdef __ANDROID__
#include "engine/ads/android/AndroidAdProvider.h"
#endif

namespace engine {

AdProvider& InstallAds(World& world, AdsOptions options) {
  if (AdProvider* provider = world.GetSubsystem<AdProvider>()) return *provider;
#ifdef __ANDROID__
  (void)options;
  return world.AddSubsystem<AndroidAdProvider>(world);
#else
  world.types().Register<PlaceholderAdView>();
  return world.AddSubsystem<PlaceholderAdProvider>(world, options);
#endif
}

}  // namespace engine
