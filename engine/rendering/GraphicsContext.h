#pragma once

#include <optional>
#include <string>

struct SDL_Window;

namespace engine {

// The SDL video subsystem, one window (hidden and backed by an EGL pbuffer with the
// "offscreen" driver) and its GL context. GL 3.3 core on desktop, GLES 3.0 on phones.
class GraphicsContext {
 public:
  // Throws std::runtime_error saying what is missing (no display, no GL 3.3 / GLES 3.0). A window
  // asked for where SDL finds no display (it falls back to its offscreen driver) is an error too:
  // the run would otherwise go on invisibly. With `gles`, or FLAGFALL_GLES set in the environment
  // (other than to 0), only GLES 3.0 will do.
  GraphicsContext(bool offscreen, int width, int height, bool vsync, const std::string& title,
                  bool gles = false);
  ~GraphicsContext();
  GraphicsContext(const GraphicsContext&) = delete;
  GraphicsContext& operator=(const GraphicsContext&) = delete;

  bool isGles() const { return _gles; }
  bool offscreen() const { return _offscreen; }
  // The drawable size in pixels.
  void DrawableSize(int& width, int& height) const;
  // The display's density in dots per inch (a phone's, for sizing the touch controls), when the
  // video driver knows it; the offscreen driver does not.
  std::optional<float> DisplayDpi() const;
  // Whether the driver accepted a swap interval: swaps then wait for the display.
  bool SetVSync(bool on);
  bool vsync() const { return _vsync; }
  // Ends the frame. Offscreen, the pbuffer's swap does nothing, so the frame's commands are
  // flushed here; left queued, they pile up frame after frame.
  void Swap();
  // Waits until the GPU has finished everything asked of it so far.
  void Finish();
  SDL_Window* window() const { return _window; }
  const std::string& description() const { return _description; }

 private:
  SDL_Window* _window = nullptr;
  void* _context = nullptr;
  bool _gles = false;
  bool _offscreen = false;
  bool _vsync = false;
  std::string _description;
};

}  // namespace engine
