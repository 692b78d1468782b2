#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// A PNG file read whole and checked before a decoder sees it: the signature, each chunk's
// length and checksum, the header and the end. stb_image ignores the checksums, so a file
// damaged inside its pixel data would otherwise load as wrong pixels without a word.
class PngFile {
 public:
  // Throws LoadError naming the file when it is missing, is not a PNG, or has a chunk that is
  // cut short or fails its checksum.
  static PngFile Read(const std::filesystem::path& file);
  // The CRC-32 (ISO 3309) that every chunk ends with, over its type and data.
  static std::uint32_t Crc32(const unsigned char* data, std::size_t size);

  const std::filesystem::path& file() const { return _file; }
  const std::vector<unsigned char>& bytes() const { return _bytes; }
  // From the header, before any pixel is decoded.
  std::uint32_t width() const { return _width; }
  std::uint32_t height() const { return _height; }
  int bitDepth() const { return _bitDepth; }
  int colourType() const { return _colourType; }
  // "16-bit grayscale", "8-bit RGBA", ...
  std::string Format() const;

 private:
  std::filesystem::path _file;
  std::vector<unsigned char> _bytes;
  std::uint32_t _width = 0;
  std::uint32_t _height = 0;
  int _bitDepth = 0;
  int _colourType = 0;
};

}  // namespace engine
