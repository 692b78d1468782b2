#pragma once

#include <cstdint>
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
  // Throws std::runtime_error when the window or GL cannot start, or the flags disagree.
  Platform(engine::World& world, const CommandLine& c);

  // The length of the next frame: fixed headless and offscreen, measured (and held to the
  // target frame rate) in a window.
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
  std::uint64_t _lastTicks = 0;
};
