/*
 * Decodes pictures and heightmaps through stb and writes them back as PNG. An image fills either
 * the RGBA or the 16-bit vector, and each save method refuses an image whose own vector is empty.
 * Loading copies stb's pixels into the vector and then frees stb's buffer. The 16-bit writer
 * builds its PNG by hand: scanlines are wrapped in a zlib stream, which then goes out between the
 * header and end chunks.
 */
#include "engine/core/Image.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <fstream>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/AssetStream.h"
#include "engine/core/LoadError.h"
#include "engine/core/PngFile.h"

namespace engine {

Image Image::LoadRgba(const std::filesystem::path& file) {
  const std::vector<std::uint8_t> bytes = AssetStream::ReadBytes(file);
  // stb takes the length as an int, so a larger file must be refused before the cast below.
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    throw LoadError(file.string() + ": too large a file for an image");
  int w = 0, h = 0, n = 0;
  // The 4 makes stb deliver RGBA whatever the file holds, so n is not needed afterwards. The
  // unique_ptr frees the pixels even if allocating the image throws.
  std::unique_ptr<stbi_uc, void (*)(void*)> data(
      stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 4),
      stbi_image_free);
  if (!data)
    throw LoadError(file.string() + ": not a readable image (" + stbi_failure_reason() + ")");
  Image image(w, h);
  std::copy(data.get(), data.get() + std::size_t(w) * h * 4, image._rgba.begin());
  return image;
}

Image Image::LoadGray16(const std::filesystem::path& file) {
  return DecodeGray16(PngFile::Read(file));
}

Image Image::DecodeGray16(const PngFile& png) {
  const std::string file = png.file().string();
  // Checked on the PNG's own header before decoding, because stb would quietly widen 8-bit samples
  // or reduce colour to gray, and a wrong heightmap would load without an error.
  if (png.bitDepth() != 16 || png.colourType() != 0)
    throw LoadError(file + ": a " + png.Format() + " PNG; expected a 16-bit grayscale PNG");
  if (png.bytes().size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    throw LoadError(file + ": too large a file for an image");
  int w = 0, h = 0, n = 0;
  std::unique_ptr<stbi_us, void (*)(void*)> data(
      stbi_load_16_from_memory(png.bytes().data(), static_cast<int>(png.bytes().size()), &w, &h, &n,
                               1),
      stbi_image_free);
  if (!data) throw LoadError(file + ": not a readable image (" + stbi_failure_reason() + ")");
  // n is the channel count stb found in the file, not the single channel requested.
  if (n != 1)
    throw LoadError(file + ": expected one grayscale channel, found " + std::to_string(n));
  Image image;
  image._width = w;
  image._height = h;
  image._gray16.assign(data.get(), data.get() + std::size_t(w) * h);
  return image;
}

Image Image::FromRgba(int width, int height, std::vector<std::uint8_t> rgba) {
  // Widening the width first makes the product a size_t, so it cannot overflow int. A 2 × 3
  // picture needs 24 bytes.
  if (rgba.size() != std::size_t(width) * height * 4)
    throw std::invalid_argument("pixel count does not match the size");
  Image image;
  image._width = width;
  image._height = height;
  image._rgba = std::move(rgba);
  return image;
}

Image Image::FromGray16(int width, int height, std::vector<std::uint16_t> gray) {
  if (gray.size() != std::size_t(width) * height)
    throw std::invalid_argument("sample count does not match the size");
  Image image;
  image._width = width;
  image._height = height;
  image._gray16 = std::move(gray);
  return image;
}

namespace {

// Highest byte first, the order PNG and the zlib checksum use: 258 is appended as 00 00 01 02.
void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void PutChunk(std::ofstream& file, const char* type, const std::vector<std::uint8_t>& data) {
  // Length, type, data and CRC. Sized up front: GCC 12 for ARM64 otherwise misreads the
  // insert below as writing past a two-byte buffer (-Wstringop-overflow).
  std::vector<std::uint8_t> chunk;
  // The 12 is four bytes each for length, type and CRC.
  chunk.reserve(12 + data.size());
  PutBigEndian(chunk, static_cast<std::uint32_t>(data.size()));
  chunk.insert(chunk.end(), type, type + 4);
  chunk.insert(chunk.end(), data.begin(), data.end());
  // The CRC covers type and data but not the length, hence the skip of 4. The argument is computed
  // before the four CRC bytes are appended.
  PutBigEndian(chunk, PngFile::Crc32(chunk.data() + 4, chunk.size() - 4));
  file.write(reinterpret_cast<const char*>(chunk.data()),
             static_cast<std::streamsize>(chunk.size()));
}

}  // namespace

void Image::SaveGray16Png(const std::filesystem::path& file) const {
  // Refused before the file is opened, so an existing file is not truncated for nothing.
  if (_gray16.empty()) throw std::runtime_error(file.string() + ": no 16-bit samples to write");
  // Scanlines: a filter byte (none) and big-endian samples.
  std::vector<std::uint8_t> raw;
  raw.reserve(std::size_t(_height) * (1 + 2 * std::size_t(_width)));
  for (int y = 0; y < _height; ++y) {
    raw.push_back(0);
    for (int x = 0; x < _width; ++x) {
      const std::uint16_t v = _gray16[std::size_t(y) * _width + x];
      raw.push_back(static_cast<std::uint8_t>(v >> 8));
      raw.push_back(static_cast<std::uint8_t>(v & 0xFF));
    }
  }
  // A zlib stream of stored (uncompressed) deflate blocks: larger files, no zlib dependency.
  std::vector<std::uint8_t> z{0x78, 0x01};
  // Adler-32 over the uncompressed scanlines, filter bytes included. Reducing at each step keeps
  // both sums below 65521, so each fits the 16 bits it gets in the trailer.
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  // A stored block holds at most 65535 bytes, as its length field has 16 bits. Each has a header
  // byte (1 on the last block, otherwise 0), the length with its low byte first, and the length's
  // complement. For 70000 bytes the first block takes 65535 and the last 4465, written as 01 71 11
  // 8E EE.
  for (std::size_t at = 0; at < raw.size() || at == 0;) {
    const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
    const bool last = at + n == raw.size();
    z.push_back(last ? 1 : 0);
    z.push_back(static_cast<std::uint8_t>(n & 0xFF));
    z.push_back(static_cast<std::uint8_t>(n >> 8));
    z.push_back(static_cast<std::uint8_t>(~n & 0xFF));
    z.push_back(static_cast<std::uint8_t>((~n >> 8) & 0xFF));
    z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
             raw.begin() + static_cast<std::ptrdiff_t>(at + n));
    at += n;
    if (last) break;
  }
  // Unlike the block lengths, the checksum is stored high byte first.
  PutBigEndian(z, (b << 16) | a);

  std::ofstream out(file, std::ios::binary);
  if (!out) throw std::runtime_error(file.string() + ": cannot write the PNG");
  const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  out.write(reinterpret_cast<const char*>(signature), 8);
  std::vector<std::uint8_t> header;
  PutBigEndian(header, static_cast<std::uint32_t>(_width));
  PutBigEndian(header, static_cast<std::uint32_t>(_height));
  header.insert(header.end(),
                {16, 0, 0, 0, 0});  // 16 bits, grayscale, deflate, no filter, no interlace
  // The order is fixed: readers need the size and format before the data, and IEND closes the
  // file.
  PutChunk(out, "IHDR", header);
  PutChunk(out, "IDAT", z);
  PutChunk(out, "IEND", {});
  if (!out) throw std::runtime_error(file.string() + ": cannot write the PNG");
}

void Image::SavePng(const std::filesystem::path& file) const {
  if (_rgba.empty()) throw std::runtime_error(file.string() + ": no 8-bit pixels to write");
  // The last argument is the row stride in bytes; rows are packed without padding. stb reports
  // failure by returning 0.
  if (!stbi_write_png(file.c_str(), _width, _height, 4, _rgba.data(), _width * 4))
    throw std::runtime_error(file.string() + ": cannot write the PNG");
}

}  // namespace engine
