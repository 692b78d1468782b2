#pragma once

#include <cstdint>

namespace engine {

// An image a camera draws into instead of the screen (a map seen from above). The renderer
// owns the GL objects behind it and reads it back with Renderer::ReadPixels.
class RenderTexture {
 public:
  RenderTexture(int width, int height, bool hdr = false)
      : _width(width), _height(height), _hdr(hdr) {}

  int width() const { return _width; }
  int height() const { return _height; }
  bool hdr() const { return _hdr; }

 private:
  int _width;
  int _height;
  bool _hdr;
};

}  // namespace engine
