#include "engine/core/Image.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <memory>
#include <stdexcept>

#include "engine/core/LoadError.h"

namespace engine {

Image Image::LoadRgba(const std::filesystem::path& file) {
  int w = 0, h = 0, n = 0;
  std::unique_ptr<stbi_uc, void (*)(void*)> data(stbi_load(file.c_str(), &w, &h, &n, 4),
                                                 stbi_image_free);
  if (!data)
    throw LoadError(file.string() + ": not a readable image (" + stbi_failure_reason() + ")");
  Image image(w, h);
  std::copy(data.get(), data.get() + std::size_t(w) * h * 4, image._rgba.begin());
  return image;
}

Image Image::LoadGray16(const std::filesystem::path& file) {
  if (!stbi_is_16_bit(file.c_str()))
    throw LoadError(file.string() + ": expected a 16-bit grayscale PNG");
  int w = 0, h = 0, n = 0;
  std::unique_ptr<stbi_us, void (*)(void*)> data(stbi_load_16(file.c_str(), &w, &h, &n, 1),
                                                 stbi_image_free);
  if (!data)
    throw LoadError(file.string() + ": not a readable image (" + stbi_failure_reason() + ")");
  if (n != 1)
    throw LoadError(file.string() + ": expected one grayscale channel, found " + std::to_string(n));
  Image image;
  image._width = w;
  image._height = h;
  image._gray16.assign(data.get(), data.get() + std::size_t(w) * h);
  return image;
}

Image Image::FromRgba(int width, int height, std::vector<std::uint8_t> rgba) {
  if (rgba.size() != std::size_t(width) * height * 4)
    throw std::invalid_argument("pixel count does not match the size");
  Image image;
  image._width = width;
  image._height = height;
  image._rgba = std::move(rgba);
  return image;
}

void Image::SavePng(const std::filesystem::path& file) const {
  if (_rgba.empty()) throw std::runtime_error(file.string() + ": no 8-bit pixels to write");
  if (!stbi_write_png(file.c_str(), _width, _height, 4, _rgba.data(), _width * 4))
    throw std::runtime_error(file.string() + ": cannot write the PNG");
}

}  // namespace engine
