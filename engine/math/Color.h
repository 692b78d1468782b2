#pragma once

#include <optional>
#include <string_view>

#include "engine/math/Color32.h"
#include "engine/math/Vector4.h"

namespace engine {

// A linear RGBA colour with float channels, normally in 0..1. Plain aggregate; Color{r, g, b}
// is opaque.
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
  static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
  // The common engines' yellow, slightly orange rather than pure (1, 1, 0).
  static constexpr Color yellow() { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }
  static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
  static constexpr Color grey() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
  static constexpr Color gray() { return grey(); }
  static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

  static Color Lerp(const Color& x, const Color& y, float t);
  static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
  }

  static constexpr Color FromColor32(const Color32& c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
  }
  // Channels are clamped to 0..1 and rounded to the nearest step.
  Color32 ToColor32() const;
  // "#RRGGBB" (opaque) or "#RRGGBBAA", either case; nothing for anything else.
  static std::optional<Color> FromHex(std::string_view text);

  constexpr Vector4 ToVector4() const { return {r, g, b, a}; }
  constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
};

constexpr Color operator+(const Color& x, const Color& y) {
  return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
constexpr Color operator-(const Color& x, const Color& y) {
  return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
// Channel by channel: tinting.
constexpr Color operator*(const Color& x, const Color& y) {
  return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
constexpr Color operator*(const Color& c, float s) {
  return {c.r * s, c.g * s, c.b * s, c.a * s};
}
constexpr Color operator*(float s, const Color& c) {
  return c * s;
}
constexpr Color operator/(const Color& c, float s) {
  return {c.r / s, c.g / s, c.b / s, c.a / s};
}
// Approximate, like the vectors.
constexpr bool operator==(const Color& x, const Color& y) {
  return x.ToVector4() == y.ToVector4();
}

}  // namespace engine
