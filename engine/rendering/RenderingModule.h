#pragma once

#include <filesystem>
#include <string>

#include "engine/rendering/QualitySettings.h"

namespace engine {

class Renderer;
class World;

enum class RenderBackend {
  None,       // headless: everything runs but the drawing
  Offscreen,  // SDL's offscreen driver: real GL into a pbuffer, no display needed
  Window,     // an SDL window with a GL context
};

struct RenderingOptions {
  RenderBackend backend = RenderBackend::None;
  int width = 1280;
  int height = 720;
  bool vsync = true;
  // Ask for OpenGL ES 3.0, the phone's API, on the desktop too (FLAGFALL_GLES=1 in the
  // environment does the same).
  bool gles = false;
  QualitySettings quality;
  std::string title = "Flagfall";
  // Where the engine's own shaders are when the assets folder has none.
  std::filesystem::path shaderDir = std::filesystem::path(FLAGFALL_ASSETS_DIR) / "shaders";
};

// Registers the rendering components and the mesh, material, texture and shader loaders, adds
// the Renderer and sets the world's screen size. Throws std::runtime_error when the GL backend
// cannot start (the message says why: no display, no GL 3.3 / GLES 3.0).
Renderer& InstallRendering(World& world, const RenderingOptions& options);

}  // namespace engine
