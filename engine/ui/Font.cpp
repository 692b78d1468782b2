/*
 * Loads a TrueType font through stb_truetype and answers glyph, advance and kerning queries for
 * text layout. FromFile does the checking and fills the ASCII tables, so the query methods can
 * index them directly and go to the slower library calls only for other characters. Advances and
 * cached kerning stay in font units and are scaled per call, so one table serves every pixel size.
 */
#include "engine/ui/Font.h"

#include "engine/core/AssetStream.h"
#include "engine/core/LoadError.h"
#include "engine/scene/Assets.h"

namespace engine {

std::shared_ptr<Font> Font::FromFile(const std::filesystem::path& file) {
  std::shared_ptr<Font> font(new Font());
  // stb_truetype keeps a pointer into these bytes instead of copying them, so `_data` must stay
  // unchanged for as long as `_info` is used.
  font->_data = AssetStream::ReadBytes(file);
  const unsigned char* data = font->_data.data();
  // The size check keeps the library from reading a header past the end of a tiny file.
  const int offset = font->_data.size() >= 12 ? stbtt_GetFontOffsetForIndex(data, 0) : -1;
  if (offset < 0 || !stbtt_InitFont(&font->_info, data, offset))
    throw LoadError(file.string() + ": not a TrueType font");
  stbtt_GetFontVMetrics(&font->_info, &font->_ascent, &font->_descent, &font->_lineGap);
  if (font->_ascent - font->_descent <= 0) throw LoadError(file.string() + ": bad font metrics");
  // A pixel size spans ascent to descent. With ascent 1900 and descent -500, size 24 scales by 24
  // / 2400 = 0.01, which puts the ascent at 19 pixels.
  font->_unitsToPixels = 1.0f / static_cast<float>(font->_ascent - font->_descent);
  // Without either table every pair kerns by zero, so Kern can return early.
  font->_hasKerning = font->_info.kern != 0 || font->_info.gpos != 0;
  font->_asciiKern.assign(128 * 128, kUnknownKern);
  for (int c = 0; c < 128; ++c) {
    const int glyph = stbtt_FindGlyphIndex(&font->_info, c);
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&font->_info, glyph, &advance, &bearing);
    font->_asciiGlyph[static_cast<std::size_t>(c)] = glyph;
    font->_asciiAdvance[static_cast<std::size_t>(c)] = static_cast<float>(advance);
  }
  return font;
}

std::shared_ptr<Font> Font::Load(Assets& assets, const std::string& assetPath) {
  return FromFile(assets.Resolve(assetPath));
}

std::shared_ptr<const Font> Font::LoadDefault(Assets& assets, bool bold) {
  const char* asset = bold ? kDefaultBoldAsset : kDefaultAsset;
  const char* system = bold ? kSystemDefaultBold : kSystemDefault;
  if (assets.Exists(asset)) return assets.Load<Font>(asset);
  // The system copy lies outside the assets folder, so it is read directly and not through the
  // asset loader.
  if (AssetStream::Exists(system)) return FromFile(system);
  throw LoadError(assets.Resolve(asset).string() + ": missing font file (and no " + system + ")");
}

int Font::GlyphIndex(int codepoint) const {
  if (codepoint >= 0 && codepoint < 128) return _asciiGlyph[static_cast<std::size_t>(codepoint)];
  return stbtt_FindGlyphIndex(&_info, codepoint);
}

float Font::AdvanceUnits(int codepoint) const {
  if (codepoint >= 0 && codepoint < 128) return _asciiAdvance[static_cast<std::size_t>(codepoint)];
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&_info, GlyphIndex(codepoint), &advance, &bearing);
  return static_cast<float>(advance);
}

float Font::Kern(int previous, int codepoint, float pixelSize) const {
  if (!_hasKerning) return 0;
  if (previous >= 0 && previous < 128 && codepoint >= 0 && codepoint < 128) {
    // One row of 128 per previous character: 'A' (65) before 'V' (86) is entry 65 * 128 + 86 =
    // 8406.
    std::int16_t& cached = _asciiKern[static_cast<std::size_t>(previous * 128 + codepoint)];
    if (cached == kUnknownKern)
      cached = static_cast<std::int16_t>(
          stbtt_GetGlyphKernAdvance(&_info, GlyphIndex(previous), GlyphIndex(codepoint)));
    return static_cast<float>(cached) * Scale(pixelSize);
  }
  return static_cast<float>(
             stbtt_GetGlyphKernAdvance(&_info, GlyphIndex(previous), GlyphIndex(codepoint))) *
         Scale(pixelSize);
}

FontAtlas& Font::Atlas(int pixelSize) const {
  auto& atlas = _atlases[pixelSize];
  // Held by pointer, so a returned atlas stays where it is when other sizes are added.
  if (!atlas) atlas = std::make_unique<FontAtlas>(*this, pixelSize);
  return *atlas;
}

// Needs `i` inside the text. It moves on by at least one byte even for bad input, so decoding
// loops end.
int Font::NextCodepoint(std::string_view text, std::size_t& i) {
  constexpr int kReplacement = 0xFFFD;
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i++);
  if (lead < 0x80) return lead;
  int extra = 0;
  int cp = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07;
  } else {
    return kReplacement;
  }
  for (int k = 0; k < extra; ++k) {
    // The offending byte is not consumed: C2 41 gives U+FFFD, then 'A' on the next call.
    if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return kReplacement;
    // Each continuation byte adds six bits: E2 82 AC goes 2, 130, 8364, which is U+20AC.
    cp = (cp << 6) | (byte(i++) & 0x3F);
  }
  return cp;
}

}  // namespace engine
