#pragma once

#include <cstdint>

namespace engine {

// A colour in 8 bits per channel (textures, vertex colours). Convert with Color::FromColor32
// and Color::ToColor32.
struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 255;
};

constexpr bool operator==(const Color32& x, const Color32& y) {
  return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}

}  // namespace engine
