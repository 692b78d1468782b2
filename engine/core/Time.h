#pragma once

#include <cstdint>

namespace engine {

// The clocks of one run. Scaled time stops with `timeScale` 0; unscaled and real time go on.
// In headless and offscreen runs every clock is simulated: a frame advances them by the fixed
// frame time, never by the wall clock.
struct Time {
  static constexpr float kFixedDeltaTime = 0.02f;
  static constexpr float kMaximumDeltaTime = 0.3333333f;

  float deltaTime = 0;          // scaled; during fixed steps, the fixed step
  float unscaledDeltaTime = 0;  // the frame's length
  float fixedDeltaTime = kFixedDeltaTime;
  double time = 0;  // scaled seconds since start; the step's time during fixed steps
  double unscaledTime = 0;
  double realtimeSinceStartup = 0;
  double fixedTime = 0;
  float timeScale = 1;
  std::int64_t frameCount = 0;
  bool inFixedTimeStep = false;
};

}  // namespace engine
