#include "engine/core/Random.h"

#include <cmath>
#include <random>

namespace engine {

namespace {

constexpr std::int64_t kUnit = std::int64_t{1} << 23;
constexpr float kInvUnit = 1.0f / static_cast<float>(kUnit);  // a power of two: exact scaling

std::uint64_t SplitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

constexpr std::uint32_t RotateLeft(std::uint32_t x, int k) {
  return (x << k) | (x >> (32 - k));
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
  _seed = seed;
  std::uint64_t x = seed;
  const std::uint64_t a = SplitMix64(x);
  const std::uint64_t b = SplitMix64(x);
  _state.words = {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32),
                  static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(b >> 32)};
  if (_state == State{}) _state.words[0] = 1;
}

std::uint64_t Random::Reseed() {
  std::random_device device;
  const std::uint64_t seed = (std::uint64_t{device()} << 32) | device();
  Seed(seed);
  return seed;
}

void Random::SetState(const State& state) {
  if (state == State{}) {
    Seed(0);
    return;
  }
  _state = state;
}

std::uint32_t Random::NextUInt() {
  auto& s = _state.words;
  const std::uint32_t result = RotateLeft(s[1] * 5, 7) * 9;
  const std::uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = RotateLeft(s[3], 11);
  return result;
}

float Random::UnitFromBits(std::uint32_t bits) {
  // 24 bits fill a float's mantissa; dividing by 2^24 - 1 (not 2^24) reaches 1 itself.
  return static_cast<float>(bits >> 8) / 16777215.0f;
}

float Random::RangeFromBits(float min, float max, std::uint32_t bits) {
  const float t = UnitFromBits(bits);
  if (t >= 1.0f) return max;
  // Separate statements so no compiler fuses them into an FMA, which rounds differently.
  const float span = max - min;
  const float offset = span * t;
  const float v = min + offset;
  const float lo = min < max ? min : max;
  const float hi = min < max ? max : min;
  return v < lo ? lo : (v > hi ? hi : v);
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const auto span = static_cast<std::uint32_t>(std::int64_t{max} - min);
  // Lemire's multiply-and-reject: no modulo bias, rarely more than one draw.
  std::uint64_t product = std::uint64_t{NextUInt()} * span;
  auto low = static_cast<std::uint32_t>(product);
  if (low < span) {
    const std::uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      product = std::uint64_t{NextUInt()} * span;
      low = static_cast<std::uint32_t>(product);
    }
  }
  return static_cast<int>(std::int64_t{min} + static_cast<std::int64_t>(product >> 32));
}

std::int64_t Random::NextCoordinate() {
  return static_cast<std::int64_t>(NextUInt() >> 8) - kUnit;
}

// The samplers below accept or reject on exact integer sums of squares, so the decision is the
// same everywhere; only exact conversions and correctly rounded operations touch floats.

Vector3 Random::insideUnitSphere() {
  for (;;) {
    const std::int64_t x = NextCoordinate(), y = NextCoordinate(), z = NextCoordinate();
    if (x * x + y * y + z * z <= kUnit * kUnit)
      return {static_cast<float>(x) * kInvUnit, static_cast<float>(y) * kInvUnit,
              static_cast<float>(z) * kInvUnit};
  }
}

Vector2 Random::insideUnitCircle() {
  for (;;) {
    const std::int64_t x = NextCoordinate(), y = NextCoordinate();
    if (x * x + y * y <= kUnit * kUnit)
      return {static_cast<float>(x) * kInvUnit, static_cast<float>(y) * kInvUnit};
  }
}

Vector3 Random::onUnitSphere() {
  for (;;) {
    const std::int64_t x = NextCoordinate(), y = NextCoordinate(), z = NextCoordinate();
    const std::int64_t sqr = x * x + y * y + z * z;
    // A shell (radius 1/2..1) keeps the directions uniform and the normalisation accurate.
    if (sqr <= kUnit * kUnit && sqr >= kUnit * kUnit / 4) {
      const double length = std::sqrt(static_cast<double>(sqr));
      return {static_cast<float>(static_cast<double>(x) / length),
              static_cast<float>(static_cast<double>(y) / length),
              static_cast<float>(static_cast<double>(z) / length)};
    }
  }
}

Quaternion Random::rotation() {
  // A uniform point of a 4D shell, normalised, is a uniform unit quaternion.
  for (;;) {
    const std::int64_t x = NextCoordinate(), y = NextCoordinate(), z = NextCoordinate(),
                       w = NextCoordinate();
    const std::int64_t sqr = x * x + y * y + z * z + w * w;
    if (sqr <= kUnit * kUnit && sqr >= kUnit * kUnit / 4) {
      const double length = std::sqrt(static_cast<double>(sqr));
      return {static_cast<float>(static_cast<double>(x) / length),
              static_cast<float>(static_cast<double>(y) / length),
              static_cast<float>(static_cast<double>(z) / length),
              static_cast<float>(static_cast<double>(w) / length)};
    }
  }
}

}  // namespace engine
