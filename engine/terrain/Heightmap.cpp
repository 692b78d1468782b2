/*
 * Accepts a height grid only if its shape is right, whether it comes from memory or a PNG. Load
 * screens the image size, decodes, then goes through the constructor, which checks side and count
 * again.
 */
#include "engine/terrain/Heightmap.h"

#include <stdexcept>
#include <string>

#include "engine/core/Image.h"
#include "engine/core/LoadError.h"
#include "engine/core/PngFile.h"

namespace engine {

bool Heightmap::IsValidResolution(int resolution) {
  const int cells = resolution - 1;
  // A power of two shares no bits with the number below it: 257 gives 256 & 255 = 0, but 256 gives
  // 255 & 254 = 254. Without the first test 1 would pass, as 0 & -1 is 0.
  return cells >= 1 && (cells & (cells - 1)) == 0;
}

Heightmap::Heightmap(int resolution, std::vector<std::uint16_t> samples)
    : _resolution(resolution), _samples(std::move(samples)) {
  if (!IsValidResolution(resolution))
    throw std::invalid_argument("a heightmap has 2^n + 1 samples per side, not " +
                                std::to_string(resolution));
  // at() indexes without a bounds check, so it relies on this exact count.
  if (_samples.size() !=
      static_cast<std::size_t>(resolution) * static_cast<std::size_t>(resolution))
    throw std::invalid_argument("a heightmap of " + std::to_string(resolution) +
                                " per side needs " + std::to_string(resolution * resolution) +
                                " samples, not " + std::to_string(_samples.size()));
}

Heightmap Heightmap::Load(const std::filesystem::path& file) {
  const PngFile png = PngFile::Read(file);
  if (png.width() != png.height() || png.width() > kMaxResolution ||
      !IsValidResolution(static_cast<int>(png.width())))
    throw LoadError(file.string() + ": a heightmap must be square with 2^n + 1 samples per side " +
                    "(such as 257 x 257) and at most " + std::to_string(kMaxResolution) + ", not " +
                    std::to_string(png.width()) + " x " + std::to_string(png.height()));
  const Image image = Image::DecodeGray16(png);
  return Heightmap(image.width(), image.gray16());
}

}  // namespace engine
