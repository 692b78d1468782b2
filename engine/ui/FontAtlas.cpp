/*
 * Draws glyphs on demand into square pages and remembers where each one went. Glyph looks a
 * codepoint up in the ASCII array or the map; on a miss Rasterise measures it, reserves room on
 * the last page and copies its coverage into the alpha channel. The font is held by reference and
 * must outlive the atlas.
 */
#include "engine/ui/FontAtlas.h"

#include <algorithm>

#include "engine/ui/Font.h"

namespace engine {

namespace {
constexpr int kPadding = 1;  // keeps filtering from bleeding between neighbours
}

FontAtlas::FontAtlas(const Font& font, int pixelSize)
    : _font(font),
      _pixelSize(pixelSize),
      // About the printable ASCII set fits on the first page.
      _pageSize(pixelSize <= 16   ? 128
                : pixelSize <= 32 ? 256
                                  : kMaxPageSize),
      _scale(font.Scale(static_cast<float>(pixelSize))) {}

FontAtlas::Page& FontAtlas::NewPage() {
  auto page = std::make_unique<Page>(_pageSize);
  // White everywhere, coverage in alpha: the vertex colour tints it like a sprite.
  auto& rgba = page->image.rgba();
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
    rgba[i + 3] = 0;
  }
  // The packer keeps a pointer to the page's nodes, so the page lives on the heap and does not
  // move when _pages grows. One node per pixel of width is enough for stb_rect_pack never to run
  // out.
  stbrp_init_target(&page->packer, _pageSize, _pageSize, page->nodes.data(),
                    static_cast<int>(page->nodes.size()));
  _pages.push_back(std::move(page));
  return *_pages.back();
}

const FontGlyph& FontAtlas::Glyph(int codepoint) {
  if (codepoint >= 0 && codepoint < 128) {
    const auto c = static_cast<std::size_t>(codepoint);
    // A separate flag is needed because page -1 is also a finished result, that of a space.
    if (!_asciiReady[c]) {
      _ascii[c] = Rasterise(codepoint);
      _asciiReady[c] = true;
    }
    return _ascii[c];
  }
  auto it = _others.find(codepoint);
  // References to unordered_map elements survive rehashing, so a glyph handed out earlier stays
  // valid.
  if (it == _others.end()) it = _others.emplace(codepoint, Rasterise(codepoint)).first;
  return it->second;
}

FontGlyph FontAtlas::Rasterise(int codepoint) {
  const stbtt_fontinfo& info = _font.info();
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetCodepointBitmapBox(&info, codepoint, _scale, _scale, &x0, &y0, &x1, &y1);
  FontGlyph glyph;
  glyph.width = x1 - x0;
  glyph.height = y1 - y0;
  glyph.offsetX = x0;
  glyph.offsetY = y0;
  if (glyph.width <= 0 || glyph.height <= 0) return glyph;
  // A glyph bigger than a page cannot be drawn; such sizes are clamped by the text.
  glyph.width = std::min(glyph.width, _pageSize - 2 * kPadding);
  // The bitmap call below crops to this size: on a 128 page at most 126 pixels a side are drawn.
  glyph.height = std::min(glyph.height, _pageSize - 2 * kPadding);

  stbrp_rect rect{};
  rect.w = glyph.width + 2 * kPadding;
  rect.h = glyph.height + 2 * kPadding;
  // Only the newest page is tried; gaps left on earlier pages stay unused.
  Page* page = _pages.empty() ? &NewPage() : _pages.back().get();
  stbrp_pack_rects(&page->packer, &rect, 1);
  if (!rect.was_packed) {
    page = &NewPage();
    stbrp_pack_rects(&page->packer, &rect, 1);
    if (!rect.was_packed) return FontGlyph{};
  }
  glyph.page = static_cast<int>(_pages.size()) - 1;
  // The packed rectangle includes the border, so the picture starts one padding inside it.
  glyph.x = rect.x + kPadding;
  glyph.y = rect.y + kPadding;

  _scratch.assign(static_cast<std::size_t>(glyph.width) * glyph.height, 0);
  stbtt_MakeCodepointBitmap(&info, _scratch.data(), glyph.width, glyph.height, glyph.width, _scale,
                            _scale, codepoint);
  auto& rgba = page->image.rgba();
  for (int row = 0; row < glyph.height; ++row)
    for (int col = 0; col < glyph.width; ++col) {
      // Four bytes per pixel, alpha last: x 1, y 1 on a 128 page is (128 + 1) * 4 + 3 = 519.
      const std::size_t to =
          (static_cast<std::size_t>(glyph.y + row) * _pageSize + glyph.x + col) * 4 + 3;
      rgba[to] = _scratch[static_cast<std::size_t>(row) * glyph.width + col];
    }
  // Raised after the pixels are written, so comparing versions shows that an earlier copy of the
  // page is out of date.
  ++page->version;
  return glyph;
}

}  // namespace engine
