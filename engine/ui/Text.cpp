/*
 * Measures a text and turns it into textured quads. Both jobs take the font from font() and break
 * lines with ForEachLine, but measuring works at the font size in canvas units and Populate at the
 * rounded pixel size. Populate counts the lines to place the block, then runs the same glyph pass
 * once for each outline copy and a last time for the text itself. Setters only mark the graphic
 * dirty; the default font is fetched on first use and kept.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/LoadError.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMeshBuilder.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
// Upper limit for rasterised glyphs: 100 units at 3 pixels per unit would be 300 and are drawn at
// 256.
constexpr int kMaxPixelSize = 256;
}

void Text::SetText(std::string text) {
  if (text == _text) return;
  _text = std::move(text);
  SetDirty();
}
void Text::SetFontSize(int size) {
  _fontSize = size;
  SetDirty();
}
void Text::SetAlignment(TextAnchor a) {
  _alignment = a;
  SetDirty();
}
void Text::SetWrap(bool wrap) {
  _wrap = wrap;
  SetDirty();
}
void Text::SetLineSpacing(float spacing) {
  _lineSpacing = spacing;
  SetDirty();
}
void Text::SetFont(AssetRef<Font> font) {
  _font = std::move(font);
  SetDirty();
}
void Text::SetFontStyle(FontStyle style) {
  if (style == _fontStyle) return;
  _fontStyle = style;
  // The cached font is the other face, and a failure to load that one says nothing about this one,
  // so the next font() tries afresh.
  _defaultFont.reset();
  _fontFailed = false;
  SetDirty();
}
void Text::SetOutline(const Color& color, float width) {
  _outlineColor = color;
  _outlineWidth = width;
  SetDirty();
}

const Font* Text::font() const {
  if (_font) return _font.get();
  // The failure flag keeps a missing file from being tried and logged again at every measurement
  // and draw.
  if (!_defaultFont && !_fontFailed) {
    try {
      UiSystem* ui = world().GetSubsystem<UiSystem>();
      const bool bold = _fontStyle == FontStyle::Bold;
      _defaultFont = ui ? ui->DefaultFont(bold) : Font::LoadDefault(world().assets(), bold);
    } catch (const LoadError& e) {
      _fontFailed = true;
      world().log().Error("text '{}': {}", gameObject().Path(), e.what());
    }
  }
  return _defaultFont.get();
}

float Text::preferredWidth() const {
  const Font* f = font();
  if (!f) return 0;
  float widest = 0;
  f->ForEachLine(_text, static_cast<float>(_fontSize), 0, false,
                 [&](std::size_t, std::size_t, float w) { widest = std::max(widest, w); });
  // Rounded up so that a box of this width is not a fraction too narrow: 40.2 becomes 41.
  return std::ceil(widest);
}

float Text::preferredHeight() const {
  const Font* f = font();
  if (!f) return 0;
  const float size = static_cast<float>(_fontSize);
  const RectTransform* rt = rectTransform();
  // Reading rect() may lay the canvas out first.
  const float width = rt ? rt->rect().width : 0;
  int lines = 0;
  f->ForEachLine(_text, size, width, _wrap, [&](std::size_t, std::size_t, float) { ++lines; });
  if (lines == 0) return 0;
  // Spacing applies between lines, not to the first: 3 lines of height 16 at spacing 1.5 need 16 *
  // (1 + 2 * 1.5) = 64.
  return f->lineHeight(size) * (1 + (lines - 1) * _lineSpacing);
}

void Text::Populate(UiMeshBuilder& builder, const Rect& pixels, const Color& color,
                    float pixelsPerUnit) const {
  const Font* f = font();
  if (!f || _text.empty() || _fontSize <= 0) return;
  const int pixelSize =
      std::clamp(static_cast<int>(std::lround(_fontSize * pixelsPerUnit)), 1, kMaxPixelSize);
  const float size = static_cast<float>(pixelSize);
  FontAtlas& atlas = f->Atlas(pixelSize);
  const float lineHeight = f->lineHeight(size) * _lineSpacing;
  const float ascent = f->ascent(size);

  // Counted ahead of drawing, since the top of the block depends on its full height.
  int lineCount = 0;
  f->ForEachLine(_text, size, pixels.width, _wrap,
                 [&](std::size_t, std::size_t, float) { ++lineCount; });
  const float blockHeight = lineCount > 0 ? f->lineHeight(size) + (lineCount - 1) * lineHeight : 0;
  // For a rectangle from 100 to 200 and a block of 40, the top is 200 for upper, 170 for middle
  // and 140 for lower alignment. A block taller than the rectangle spills out on the side away
  // from its alignment, or on both when centred.
  const float top =
      pixels.yMax() - (pixels.height - blockHeight) * (1.0f - VerticalFraction(_alignment));
  const float inverse = 1.0f / static_cast<float>(atlas.pageSize());

  // One pass lays every glyph out, moved by `shift` pixels, in colour `c`.
  const auto pass = [&](Vector2 shift, Color32 c) {
    int line = 0;
    f->ForEachLine(
        _text, size, pixels.width, _wrap, [&](std::size_t begin, std::size_t end, float width) {
          // Whole pixels keep the glyphs crisp.
          const float baseline = std::round(top - ascent - static_cast<float>(line++) * lineHeight);
          float pen =
              std::round(pixels.x + (pixels.width - width) * HorizontalFraction(_alignment));
          // No glyph precedes the first of a line, so it gets no kerning.
          int previous = -1;
          // The loop has no step of its own: NextCodepoint moves i past the bytes it read.
          for (std::size_t i = begin; i < end;) {
            const int cp = Font::NextCodepoint(_text, i);
            if (previous >= 0) pen += f->Kern(previous, cp, size);
            previous = cp;
            const FontGlyph& g = atlas.Glyph(cp);
            // A glyph without a page draws nothing but still advances the pen.
            if (g.page >= 0) {
              builder.SetTexture(&atlas.page(g.page), &atlas.pageVersion(g.page));
              // Only the drawn position is rounded. The pen keeps its fractions, so three advances
              // of 7.4 end at 22, not 21.
              const float x0 = std::round(pen) + static_cast<float>(g.offsetX) + shift.x;
              const float yTop = baseline - static_cast<float>(g.offsetY) + shift.y;
              const Vector2 min{x0, yTop - static_cast<float>(g.height)};
              const Vector2 max{x0 + static_cast<float>(g.width), yTop};
              // Rows of a page run downwards while the quad is y up, so the lower corner takes the
              // glyph's last row.
              const Vector2 uvMin{static_cast<float>(g.x) * inverse,
                                  static_cast<float>(g.y + g.height) * inverse};
              const Vector2 uvMax{static_cast<float>(g.x + g.width) * inverse,
                                  static_cast<float>(g.y) * inverse};
              builder.Quad(min, max, uvMin, uvMax, c);
            }
            pen += f->Advance(cp, size);
          }
        });
  };

  if (_outlineWidth > 0) {
    // Eight shifted copies behind the glyphs, every one before the first glyph, so a letter's
    // outline never covers its neighbour.
    const float d = std::max(1.0f, std::round(_outlineWidth * pixelsPerUnit));
    Color outline = _outlineColor;
    outline.a *= color.a;
    const Color32 oc = outline.ToColor32();
    for (const Vector2 shift : {Vector2{-d, 0}, Vector2{d, 0}, Vector2{0, -d}, Vector2{0, d},
                                Vector2{-d, -d}, Vector2{d, -d}, Vector2{-d, d}, Vector2{d, d}})
      pass(shift, oc);
  }
  pass({0, 0}, color.ToColor32());
}

}  // namespace engine
