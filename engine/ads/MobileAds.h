#pragma once

namespace engine {

class World;

// Settings of the advertising network as a whole.
struct MobileAds {
  // Ask for advertisements fit for children; does nothing without a provider.
  static void SetAgeRestrictedUser(World& world, bool restricted);
};

}  // namespace engine
