#include "engine/rendering/GraphicsContext.h"

#include "engine/rendering/Gl.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <stdexcept>
#include <string_view>

#ifdef __linux__
#include <sched.h>
#endif

namespace engine {

namespace {

// Mesa's software rasteriser starts one thread per processor of the machine, whatever the
// process may run on; pinned to two cores (a phone-like budget) its 15 threads thrash. Give it
// as many threads as the cores we have, unless told otherwise.
void FitSoftwareRasteriserToCores() {
#ifdef __linux__
  cpu_set_t set;
  // A value already set wins, and a failed affinity query leaves the driver's default in place.
  if (std::getenv("LP_NUM_THREADS") || sched_getaffinity(0, sizeof(set), &set) != 0) return;
  // A process allowed on two cores sets "2".
  setenv("LP_NUM_THREADS", std::to_string(CPU_COUNT(&set)).c_str(), 0);
#endif
}

// Asks for OpenGL 3.3 core or OpenGL ES 3.0. The attributes affect only contexts created
// afterwards, so they are set again on every try; a failed try leaves context null.
bool TryContext(SDL_Window* window, bool gles, void*& context) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
  context = SDL_GL_CreateContext(window);
  return context != nullptr;
}

bool GlesAskedForByTheEnvironment() {
  const char* value = std::getenv("FLAGFALL_GLES");
  return value && *value && std::string_view(value) != "0";
}

}  // namespace

GraphicsContext::GraphicsContext(bool offscreen, int width, int height, bool vsync,
                                 const std::string& title, bool gles)
    : _offscreen(offscreen) {
  // Override: an SDL_VIDEODRIVER left in the environment must not turn an offscreen run into a
  // window.
  if (offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  FitSoftwareRasteriserToCores();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    throw std::runtime_error(std::string("cannot start the video system (") +
                             (offscreen ? "offscreen" : "window") + "): " + SDL_GetError());
  // With no display SDL quietly picks its offscreen driver; a window run there would draw into
  // nothing and spin.
  if (!offscreen && std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen") {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error(
        "cannot open a window: there is no display (SDL found only its offscreen video driver)");
  }
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (!offscreen) flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#ifdef __ANDROID__
  // A phone game owns the whole screen: SDL hides the system bars.
  flags |= SDL_WINDOW_FULLSCREEN;
#endif
  _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                             height, flags);
  if (!_window) {
    const std::string error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("cannot open a window: " + error);
  }
  // A phone has GLES only. On the desktop GLES is asked for to run the phone's API here; a
  // run that asked for it must not quietly get desktop GL instead.
#ifdef __ANDROID__
  gles = true;
#endif
  const bool glesOnly = gles || GlesAskedForByTheEnvironment();
  if (glesOnly && !TryContext(_window, true, _context)) {
    const std::string error = SDL_GetError();
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("OpenGL ES 3.0 was asked for and this machine offers none: " + error);
  }
  if (!_context && !TryContext(_window, false, _context) && !TryContext(_window, true, _context)) {
    const std::string error = SDL_GetError();
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error(
        "this machine offers neither OpenGL 3.3 core nor OpenGL ES 3.0, which the game needs: " +
        error);
  }
  SDL_GL_MakeCurrent(_window, _context);
  _gles = !epoxy_is_desktop_gl();
  const int version = epoxy_gl_version();
  if ((_gles && version < 30) || (!_gles && version < 33)) {
    SDL_GL_DeleteContext(_context);
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("the GL driver offers version " + std::to_string(version / 10) + "." +
                             std::to_string(version % 10) +
                             "; the game needs OpenGL 3.3 core or OpenGL ES 3.0");
  }
  SetVSync(vsync);
  _description = std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))) + " on " +
                 reinterpret_cast<const char*>(glGetString(GL_RENDERER));
}

GraphicsContext::~GraphicsContext() {
  // The context goes before its window, and the window before the video system.
  SDL_GL_DeleteContext(_context);
  SDL_DestroyWindow(_window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GraphicsContext::DrawableSize(int& width, int& height) const {
  SDL_GL_GetDrawableSize(_window, &width, &height);
}

std::optional<float> GraphicsContext::DisplayDpi() const {
  const int display = SDL_GetWindowDisplayIndex(_window);
  float diagonal = 0;
  if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0 ||
      !(diagonal > 0))
    return std::nullopt;
  return diagonal;
}

bool GraphicsContext::SetVSync(bool on) {
  // Offscreen pbuffers have no swap interval; failing to set one is harmless.
  _vsync = on && !_offscreen && SDL_GL_SetSwapInterval(1) == 0 && SDL_GL_GetSwapInterval() != 0;
  if (!_vsync) SDL_GL_SetSwapInterval(0);
  return _vsync;
}

void GraphicsContext::Swap() {
  if (_offscreen) glFlush();
  SDL_GL_SwapWindow(_window);
}

void GraphicsContext::Finish() {
  glFinish();
}

}  // namespace engine
