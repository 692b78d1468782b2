#pragma once

namespace engine {

// The size of the screen (the window, the offscreen image, or the nominal size of a
// headless run) in pixels; the interface scales its canvases from it.
struct Screen {
  int width = 1280;
  int height = 720;
  float dpi = 96;
};

}  // namespace engine
