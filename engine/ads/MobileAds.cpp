/*
 * Passes the age restriction to the provider present now; nothing is kept for one added later.
 */
#include "engine/ads/MobileAds.h"

#include "engine/ads/AdProvider.h"
#include "engine/scene/World.h"

namespace engine {

void MobileAds::SetAgeRestrictedUser(World& world, bool restricted) {
  if (AdProvider* provider = world.GetSubsystem<AdProvider>())
    provider->SetAgeRestrictedUser(restricted);
}

}  // namespace engine
