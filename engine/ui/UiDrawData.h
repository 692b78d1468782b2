#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Rect.h"

namespace engine {

class Image;

// One corner of a UI triangle. Positions are screen pixels with the origin at the bottom-left
// corner and y up (the same space as pointer positions); u, v address the command's texture
// with v = 0 at the image's first row, as uploaded straight from Image::rgba(). The colour is
// not premultiplied: draw with ordinary alpha blending.
struct UiVertex {
  float x = 0;
  float y = 0;
  float u = 0;
  float v = 0;
  Color32 color;
};

// A run of triangles that share a texture and a clip rectangle.
struct UiDrawCommand {
  const Image* texture = nullptr;  // null: plain white (vertex colour only)
  // Goes up whenever the texture's pixels change (font atlases grow on demand); re-upload then.
  std::uint64_t textureVersion = 0;
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
  bool clipped = false;
  Rect clip;  // screen pixels, same space as the vertices; only when `clipped`
};

// Everything one canvas draws, back to front. Rebuilt only when something on the canvas
// changed; `version` goes up on every rebuild so the renderer can skip re-uploading buffers.
struct UiDrawData {
  int sortOrder = 0;  // canvases draw in increasing sort order
  std::uint64_t version = 0;
  std::vector<UiVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<UiDrawCommand> commands;

  void Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
  }
};

}  // namespace engine
