#pragma once

#include <cstdint>

namespace engine {

// How advertisements behave where there is no advertising network (the desktop).
struct AdsOptions {
  // Window and offscreen: a full-screen placeholder with a countdown and a close button.
  // Otherwise (headless) an advertisement plays out by itself at once.
  bool drawn = false;
  // Headless: every advertisement is closed before it pays out.
  bool closeEarly = false;
  // Picks the placeholder's made-up advertiser, so a seed shows the same ones.
  std::uint64_t seed = 0;
  // How long a placeholder counts down: to the reward, or until it may be closed.
  float rewardedSeconds = 5;
  float interstitialSeconds = 3;
};

}  // namespace engine
