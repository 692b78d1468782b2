/*
 * Sets up drawing for a run, decides how long each frame lasts and saves the screenshot. The
 * constructor installs the renderer that both other methods use. The caller runs NextFrameTime
 * before a frame and AfterFrame behind it: the first asks for the picture once game time reaches
 * the set moment, the second polls until it arrives, writes the PNG and returns true to end the
 * run.
 */
#include "app/Platform.h"

#include <stdexcept>
#include <thread>

#include "engine/rendering/Renderer.h"
#include "engine/rendering/RenderingModule.h"
#include "engine/scene/World.h"

namespace {

constexpr float kFixedFrameTime = 1.0f / 60.0f;

engine::RenderBackend Backend(const CommandLine& c) {
  if (c.headless) return engine::RenderBackend::None;
  if (c.offscreen) return engine::RenderBackend::Offscreen;
  return engine::RenderBackend::Window;
}

}  // namespace

Platform::Platform(engine::World& world, const CommandLine& c)
    : _world(world),
      _window(!c.headless && !c.offscreen),
      _screenshot(c.screenshot),
      _screenshotAt(c.screenshotAt) {
  if (c.headless && !c.screenshot.empty())
    throw std::runtime_error(
        "--screenshot needs pictures: use --offscreen or a window, not --headless");
  engine::RenderingOptions options;
  options.backend = Backend(c);
  options.width = c.width;
  options.height = c.height;
  options.gles = c.gles;
  try {
    _renderer = &engine::InstallRendering(world, options);
  } catch (const std::runtime_error& e) {
    if (!_window) throw;
    throw std::runtime_error(std::string(e.what()) +
                             "\nWithout a display, --offscreen renders (screenshots, benchmarks) "
                             "and --headless runs the game without pictures.");
  }
  // Offscreen measurements count the GPU's work in the frame that asked for it.
  _renderer->SetFinishFrames(c.offscreen && c.stats);
}

float Platform::NextFrameTime() {
  // The time test stays true in later frames, so _requested keeps the request to one.
  if (!_screenshot.empty() && !_requested && _world.time().time >= _screenshotAt) {
    _renderer->RequestScreenshot();
    _requested = true;
  }
  if (!_window) return kFixedFrameTime;
  // A window runs on the wall clock. The target frame rate holds it even where the driver
  // claims a swap interval but does not wait for the display (software GL, virtual displays).
  using Clock = std::chrono::steady_clock;
  const int target = _renderer->quality().targetFrameRate;
  // At a target of 50 the frame starts no sooner than 20 ms after the last one; a target of zero
  // or less skips the wait.
  if (_started && target > 0)
    std::this_thread::sleep_until(_last + std::chrono::duration_cast<Clock::duration>(
                                              std::chrono::duration<double>(1.0 / target)));
  const Clock::time_point now = Clock::now();
  // The first window frame has no earlier one to measure from, so it takes the fixed length.
  const float dt = _started ? std::chrono::duration<float>(now - _last).count() : kFixedFrameTime;
  _last = now;
  _started = true;
  return dt;
}

bool Platform::AfterFrame() {
  if (!_requested) return false;
  auto shot = _renderer->TakeScreenshot();
  // No picture yet: the request stays open and the next frame asks again.
  if (!shot) return false;
  shot->SavePng(_screenshot);
  _world.log().Info("Wrote {} ({}x{}) at {:.2f} s of game time", _screenshot, shot->width(),
                    shot->height(), _world.time().time);
  return true;
}
