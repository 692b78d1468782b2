#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

// A square grid of 16-bit height samples, 2^n + 1 per side, row by row (rows run along z,
// columns along x). 0 is the terrain's base, 65535 its full height scale.
class Heightmap {
 public:
  // 4097 x 4097 samples are 32 MB, before the meshes and the collider made from them.
  static constexpr int kMaxResolution = 4097;

  Heightmap() = default;
  // Throws std::invalid_argument when the size is not 2^n + 1 or the samples do not fill it.
  Heightmap(int resolution, std::vector<std::uint16_t> samples);

  // A 16-bit grayscale PNG; throws LoadError naming the file for any other format or size, or
  // a damaged file. The size is checked before any pixel is decoded.
  static Heightmap Load(const std::filesystem::path& file);
  static bool IsValidResolution(int resolution);

  int resolution() const { return _resolution; }
  std::uint16_t at(int x, int z) const {
    return _samples[static_cast<std::size_t>(z) * static_cast<std::size_t>(_resolution) +
                    static_cast<std::size_t>(x)];
  }
  const std::vector<std::uint16_t>& samples() const { return _samples; }

 private:
  int _resolution = 0;
  std::vector<std::uint16_t> _samples;
};

}  // namespace engine
