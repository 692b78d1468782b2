#pragma once

#include <stb/stb_truetype.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/FontAtlas.h"

namespace engine {

class Assets;

// A TrueType font read with stb_truetype: metrics for measuring and wrapping text, and one
// glyph atlas per pixel size, built on demand. Atlases are a cache, so a const font still
// fills them.
class Font {
 public:
  static constexpr const char* kDefaultAsset = "fonts/DejaVuSans.ttf";
  static constexpr const char* kSystemDefault = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kDefaultBoldAsset = "fonts/DejaVuSans-Bold.ttf";
  static constexpr const char* kSystemDefaultBold =
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  // Throws LoadError naming the file when it is missing or not a font.
  static std::shared_ptr<Font> FromFile(const std::filesystem::path& file);
  // The asset loader: the file under the assets folder.
  static std::shared_ptr<Font> Load(Assets& assets, const std::string& assetPath);
  // DejaVu Sans (or its bold face) from the assets, or the system's copy when the assets
  // folder has none.
  static std::shared_ptr<const Font> LoadDefault(Assets& assets, bool bold = false);

  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Pixels above and below the baseline (descent is negative) and from line to line.
  float ascent(float pixelSize) const { return static_cast<float>(_ascent) * Scale(pixelSize); }
  float descent(float pixelSize) const { return static_cast<float>(_descent) * Scale(pixelSize); }
  float lineHeight(float pixelSize) const {
    return static_cast<float>(_ascent - _descent + _lineGap) * Scale(pixelSize);
  }
  float Advance(int codepoint, float pixelSize) const {
    return AdvanceUnits(codepoint) * Scale(pixelSize);
  }
  float Kern(int previous, int codepoint, float pixelSize) const;
  float Scale(float pixelSize) const { return pixelSize * _unitsToPixels; }

  // Splits UTF-8 text into lines at newlines and, when wrapping, at spaces (or inside a word
  // too long for a line) so that no line is wider than maxWidth. Calls
  // f(beginByte, endByte, widthInPixels) per line; empty text has no lines.
  template <typename F>
  void ForEachLine(std::string_view text, float pixelSize, float maxWidth, bool wrap, F&& f) const;

  FontAtlas& Atlas(int pixelSize) const;
  const stbtt_fontinfo& info() const { return _info; }

  // Decodes one UTF-8 character at `i` and moves past it; bad bytes read as U+FFFD.
  static int NextCodepoint(std::string_view text, std::size_t& i);

 private:
  Font() = default;
  float AdvanceUnits(int codepoint) const;
  int GlyphIndex(int codepoint) const;

  std::vector<unsigned char> _data;
  stbtt_fontinfo _info{};
  int _ascent = 0;
  int _descent = 0;
  int _lineGap = 0;
  float _unitsToPixels = 0;  // font units to pixels for a pixel size of 1
  bool _hasKerning = false;
  std::array<float, 128> _asciiAdvance{};
  std::array<int, 128> _asciiGlyph{};
  // Kerning of ASCII pairs in font units, looked up once each (the lookup is slow).
  static constexpr std::int16_t kUnknownKern = std::numeric_limits<std::int16_t>::min();
  mutable std::vector<std::int16_t> _asciiKern;
  mutable std::map<int, std::unique_ptr<FontAtlas>> _atlases;
};

template <typename F>
void Font::ForEachLine(std::string_view text, float pixelSize, float maxWidth, bool wrap,
                       F&& f) const {
  constexpr std::size_t kNone = std::string_view::npos;
  std::size_t lineStart = 0;
  std::size_t i = 0;
  float width = 0;
  std::size_t breakAt = kNone;  // the last space of the line
  float widthBeforeBreak = 0;
  float widthAfterBreak = 0;
  int previous = -1;
  while (i < text.size()) {
    const std::size_t at = i;
    const int cp = NextCodepoint(text, i);
    if (cp == '\n') {
      f(lineStart, at, width);
      lineStart = i;
      width = 0;
      breakAt = kNone;
      previous = -1;
      continue;
    }
    float advance = Advance(cp, pixelSize);
    if (previous >= 0) advance += Kern(previous, cp, pixelSize);
    if (cp == ' ') {
      breakAt = at;
      widthBeforeBreak = width;
      widthAfterBreak = width + advance;
    } else if (wrap && width + advance > maxWidth && at > lineStart) {
      if (breakAt != kNone) {
        f(lineStart, breakAt, widthBeforeBreak);
        lineStart = breakAt + 1;
        width -= widthAfterBreak;
        breakAt = kNone;
      }
      if (width + advance > maxWidth && at > lineStart) {
        // A word longer than the line breaks where it must.
        f(lineStart, at, width);
        lineStart = at;
        width = 0;
      }
    }
    width += advance;
    previous = cp;
  }
  if (lineStart < text.size() || (!text.empty() && text.back() == '\n'))
    f(lineStart, text.size(), width);
}

}  // namespace engine
