#include "app/Platform.h"

#include <SDL2/SDL.h>

#include <stdexcept>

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
  _renderer = &engine::InstallRendering(world, options);
}

float Platform::NextFrameTime() {
  if (!_screenshot.empty() && !_requested && _world.time().time >= _screenshotAt) {
    _renderer->RequestScreenshot();
    _requested = true;
  }
  if (!_window) return kFixedFrameTime;
  // A window runs on the wall clock, held to the target frame rate when one is set.
  const int target = _renderer->quality().targetFrameRate;
  std::uint64_t now = SDL_GetTicks64();
  if (target > 0 && _lastTicks) {
    const std::uint64_t due = _lastTicks + 1000 / static_cast<std::uint64_t>(target);
    if (now < due) SDL_Delay(static_cast<Uint32>(due - now));
    now = SDL_GetTicks64();
  }
  const float dt = _lastTicks ? float(now - _lastTicks) / 1000.0f : kFixedFrameTime;
  _lastTicks = now;
  return dt;
}

bool Platform::AfterFrame() {
  if (!_requested) return false;
  auto shot = _renderer->TakeScreenshot();
  if (!shot) return false;
  shot->SavePng(_screenshot);
  _world.log().Info("Wrote {} ({}x{}) at {:.2f} s of game time", _screenshot, shot->width(),
                    shot->height(), _world.time().time);
  return true;
}
