#pragma once

#include "engine/ads/AdsOptions.h"

namespace engine {

class AdProvider;
class World;

// Adds the advertising network to the world: the vendor's SDK on Android, the placeholder
// elsewhere.
AdProvider& InstallAds(World& world, AdsOptions options = {});

}  // namespace engine
