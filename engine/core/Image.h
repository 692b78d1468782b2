#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

class PngFile;

// Pixels in memory: 8-bit RGBA for pictures, or one 16-bit channel for heightmaps.
class Image {
 public:
  Image() = default;
  Image(int width, int height)
      : _width(width), _height(height), _rgba(std::size_t(width) * height * 4) {}

  // Throws LoadError naming the file when it is missing or not an image stb can read.
  static Image LoadRgba(const std::filesystem::path& file);
  // A 16-bit single-channel PNG; throws LoadError for any other format or a damaged file.
  static Image LoadGray16(const std::filesystem::path& file);
  static Image DecodeGray16(const PngFile& png);
  static Image FromRgba(int width, int height, std::vector<std::uint8_t> rgba);
  static Image FromGray16(int width, int height, std::vector<std::uint16_t> gray);

  // Throws std::runtime_error naming the file when it cannot be written.
  void SavePng(const std::filesystem::path& file) const;
  // A 16-bit grayscale PNG (heightmaps), which stb cannot write.
  void SaveGray16Png(const std::filesystem::path& file) const;

  int width() const { return _width; }
  int height() const { return _height; }
  bool is16Bit() const { return !_gray16.empty(); }
  const std::vector<std::uint8_t>& rgba() const { return _rgba; }
  std::vector<std::uint8_t>& rgba() { return _rgba; }
  const std::vector<std::uint16_t>& gray16() const { return _gray16; }

 private:
  int _width = 0;
  int _height = 0;
  std::vector<std::uint8_t> _rgba;
  std::vector<std::uint16_t> _gray16;
};

}  // namespace engine
