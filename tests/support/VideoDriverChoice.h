#pragma once

#include <SDL2/SDL.h>

// Chooses SDL's video driver for as long as it lives. An offscreen world earlier in the process
// leaves its choice behind as a hint that outranks the environment, so the environment alone
// cannot choose; the hint is reset on the way out, whatever the test did.
class VideoDriverChoice {
 public:
  explicit VideoDriverChoice(const char* driver) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
  }
  ~VideoDriverChoice() { SDL_ResetHint(SDL_HINT_VIDEODRIVER); }
  VideoDriverChoice(const VideoDriverChoice&) = delete;
  VideoDriverChoice& operator=(const VideoDriverChoice&) = delete;
};
