#pragma once

#include <array>
#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// A seedable source of random numbers: xoshiro128** seeded through splitmix64, mapped to ranges
// with integer arithmetic and exactly rounded float operations only, so a seed gives the same
// numbers on every platform and compiler. The game owns one instance (--seed).
class Random {
 public:
  // The whole generator state; save it to replay a sequence from a point.
  struct State {
    std::array<std::uint32_t, 4> words{};
    friend bool operator==(const State&, const State&) = default;
  };

  explicit Random(std::uint64_t seed = 0) { Seed(seed); }

  void Seed(std::uint64_t seed);
  // Seeds from the operating system's entropy and returns the seed so a run can be repeated.
  std::uint64_t Reseed();
  std::uint64_t seed() const { return _seed; }
  State state() const { return _state; }
  // A state of all zeros would stick at zero forever, so it is replaced by the state of seed 0.
  void SetState(const State& state);

  // The next raw 32 bits.
  std::uint32_t NextUInt();

  // In [0, 1], both ends included.
  float value() { return UnitFromBits(NextUInt()); }
  // In [min, max], both ends included (the order of the ends does not matter).
  float Range(float min, float max) { return RangeFromBits(min, max, NextUInt()); }
  // In [min, max), unbiased; min when max <= min.
  int Range(int min, int max);

  Vector3 insideUnitSphere();
  Vector2 insideUnitCircle();
  Vector3 onUnitSphere();
  // Uniformly distributed over all rotations.
  Quaternion rotation();

  // The mappings from raw bits, public so their ends can be checked: 0 gives 0 (min) and
  // 0xFFFFFFFF gives 1 (max).
  static float UnitFromBits(std::uint32_t bits);
  static float RangeFromBits(float min, float max, std::uint32_t bits);

 private:
  // A coordinate in [-2^23, 2^23), exactly representable as a float.
  std::int64_t NextCoordinate();

  State _state;
  std::uint64_t _seed = 0;
};

}  // namespace engine
