/*
 * Reads a PNG file into memory and walks its chunks, so that damage is reported as a LoadError
 * instead of being decoded. Read checks the signature, then bounds each chunk's length before
 * Crc32 touches its bytes, and takes the size and format from the first chunk, which must be IHDR.
 * The walk stops at IEND; bytes after it are kept but not examined. Pixel data is not decompressed
 * here.
 */
#include "engine/core/PngFile.h"

#include <array>
#include <cstring>
#include "engine/core/AssetStream.h"
#include "engine/core/LoadError.h"

namespace engine {

namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::size_t kChunkOverhead = 12;  // length, type and checksum

std::uint32_t BigEndian(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         std::uint32_t{p[3]};
}

}  // namespace

std::uint32_t PngFile::Crc32(const unsigned char* data, std::size_t size) {
  // Built once, on the first call. Each entry is the remainder of one byte value after eight
  // shifts, so the loop below advances a byte per step instead of a bit.
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k)
        c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t crc = 0xffffffffu;
  for (std::size_t i = 0; i < size; ++i)
    crc = table[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
  return crc ^ 0xffffffffu;
}

PngFile PngFile::Read(const std::filesystem::path& file) {
  const auto fail = [&](const std::string& what) { throw LoadError(file.string() + ": " + what); };
  PngFile png;
  png._file = file;
  png._bytes = AssetStream::ReadBytes(file);
  const std::vector<unsigned char>& b = png._bytes;
  if (b.size() < sizeof kSignature || std::memcmp(b.data(), kSignature, sizeof kSignature) != 0)
    fail("not a PNG file");

  bool header = false;
  bool pixels = false;
  for (std::size_t at = sizeof kSignature;;) {
    // `at` never exceeds the size, so the subtraction cannot wrap, while adding an untested
    // `length` to `at` could overflow a 32-bit size_t. A 20-byte file leaves 12 bytes after the
    // signature, just enough for one empty chunk.
    if (b.size() - at < kChunkOverhead) fail("cut short before its end chunk");
    const std::uint32_t length = BigEndian(&b[at]);
    const std::string type(reinterpret_cast<const char*>(&b[at + 4]), 4);
    if (length > b.size() - at - kChunkOverhead)
      fail("chunk " + type + " at byte " + std::to_string(at) + " is cut short");
    const unsigned char* data = &b[at + 8];
    // The checksum covers the four type bytes and the data but not the length field, hence `length
    // + 4` bytes from `at + 4`.
    if (Crc32(&b[at + 4], length + 4) != BigEndian(data + length))
      fail("chunk " + type + " at byte " + std::to_string(at) +
           " fails its checksum (the file is damaged)");
    if (!header) {
      if (type != "IHDR" || length != 13) fail("does not start with its header chunk");
      png._width = BigEndian(data);
      png._height = BigEndian(data + 4);
      png._bitDepth = data[8];
      png._colourType = data[9];
      header = true;
    }
    pixels = pixels || type == "IDAT";
    at += kChunkOverhead + length;
    if (type == "IEND") break;
  }
  if (!pixels) fail("holds no pixel data");
  if (png._width == 0 || png._height == 0) fail("is 0 pixels wide or high");
  return png;
}

std::string PngFile::Format() const {
  std::string colours;
  switch (_colourType) {
    case 0:
      colours = "grayscale";
      break;
    case 2:
      colours = "RGB";
      break;
    case 3:
      colours = "palette";
      break;
    case 4:
      colours = "grayscale with alpha";
      break;
    case 6:
      colours = "RGBA";
      break;
    default:
      colours = "colour type " + std::to_string(_colourType);
  }
  return std::to_string(_bitDepth) + "-bit " + colours;
}

}  // namespace engine
