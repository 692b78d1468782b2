#pragma once

#include <stb/stb_rect_pack.h>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Image.h"

namespace engine {

class Font;

// Where a glyph's picture lies in an atlas page and where it goes relative to the pen on
// the baseline (pixels, y down as in the font).
struct FontGlyph {
  int page = -1;  // -1: nothing to draw (a space)
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int offsetX = 0;
  int offsetY = 0;
};

// The glyphs of one font at one pixel size, rasterised on first use and packed into pages
// with stb_rect_pack. A full page is never repacked: a new page starts, so texture
// coordinates already handed out stay valid. Pages are white with coverage in alpha.
class FontAtlas {
 public:
  static constexpr int kMaxPageSize = 512;

  FontAtlas(const Font& font, int pixelSize);
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  int pixelSize() const { return _pixelSize; }
  // Pages are square; small sizes use small pages (phones have little texture memory).
  int pageSize() const { return _pageSize; }
  const FontGlyph& Glyph(int codepoint);
  const Image& page(int index) const { return _pages[static_cast<std::size_t>(index)]->image; }
  // Goes up each time glyphs are added to the page.
  const std::uint64_t& pageVersion(int index) const {
    return _pages[static_cast<std::size_t>(index)]->version;
  }
  int pageCount() const { return static_cast<int>(_pages.size()); }

 private:
  struct Page {
    explicit Page(int size) : image(size, size), nodes(static_cast<std::size_t>(size)) {}
    Image image;
    std::vector<stbrp_node> nodes;
    stbrp_context packer{};
    std::uint64_t version = 1;
  };

  FontGlyph Rasterise(int codepoint);
  Page& NewPage();

  const Font& _font;
  int _pixelSize;
  int _pageSize;
  float _scale;
  std::vector<std::unique_ptr<Page>> _pages;
  std::array<FontGlyph, 128> _ascii{};
  std::array<bool, 128> _asciiReady{};
  std::unordered_map<int, FontGlyph> _others;
  std::vector<unsigned char> _scratch;
};

}  // namespace engine
