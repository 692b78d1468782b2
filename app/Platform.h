#pragma once

#include <chrono>
#include <string>

#include "app/CommandLine.h"

namespace engine {
class Renderer;
class World;
}  // namespace engine

// The run's backend (window, offscreen or headless), chosen from the command line: installs
// rendering, paces frames and takes the screenshot that ends an offscreen run.
class Platform {
 public:
  // Throws std::runtime_error when the window or GL cannot start (saying which flags run without
  // a display), or the flags disagree.
  Platform(engine::World& world, const CommandLine& c);

  // The length of the next frame: fixed headless and offscreen, measured in a window, where it
  // first waits out the rest of the target frame rate's frame (the display's vsync may already
  // have), so an idle menu does not spin a core.
  float NextFrameTime();
  // After each frame; true once the run should stop (the screenshot is written).
  bool AfterFrame();

  engine::Renderer& renderer() const { return *_renderer; }

 private:
  engine::World& _world;
  engine::Renderer* _renderer;
  bool _window;
  std::string _screenshot;
  double _screenshotAt;
  bool _requested = false;
  std::chrono::steady_clock::time_point _last;
  bool _started = false;
};
