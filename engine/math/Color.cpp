/*
 * Converts float colours to bytes, parses hex text into colours and blends with a clamped factor.
 */
#include "engine/math/Color.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

std::uint8_t ToByte(float channel) {
  // Clamping first keeps the product within 0..255, so the cast cannot wrap; 0.5 gives 127.5,
  // which rounds to 128.
  return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(channel) * 255.0f));
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

Color Color::Lerp(const Color& x, const Color& y, float t) {
  return LerpUnclamped(x, y, Mathf::Clamp01(t));
}

Color32 Color::ToColor32() const {
  return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)};
}

std::optional<Color> Color::FromHex(std::string_view text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  // Alpha starts at 255 so that text without an alpha pair comes out opaque.
  std::uint8_t bytes[4] = {0, 0, 0, 255};
  // Pair i sits at characters 1 + 2i and 2 + 2i; the length check allows just three or four whole
  // pairs.
  for (std::size_t i = 0; 1 + 2 * i < text.size(); ++i) {
    const int high = HexDigit(text[1 + 2 * i]);
    const int low = HexDigit(text[2 + 2 * i]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
  }
  return FromColor32({bytes[0], bytes[1], bytes[2], bytes[3]});
}

}  // namespace engine
