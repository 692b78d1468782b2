/*
 * Turns 16-bit samples into a PNG byte by byte, with no image library. Rows are laid out as raw
 * bytes and wrapped in a zlib stream of stored blocks; that stream goes out as the one IDAT chunk
 * between IHDR and IEND, each chunk closed by its checksum.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// The checksum a PNG chunk ends with, over its type and data.
inline std::uint32_t PngCrc32(const std::string& bytes) {
  std::uint32_t crc = 0xffffffffu;
  for (unsigned char c : bytes) {
    crc ^= c;
    for (int k = 0; k < 8; ++k)
      crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return crc ^ 0xffffffffu;
}

inline std::string BigEndian32(std::uint32_t v) {
  return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

// Writes a 16-bit grayscale PNG (stb can read but not write them): uncompressed deflate
// blocks, which every PNG reader accepts.
inline void WritePng16(const std::filesystem::path& file, int width, int height,
                       const std::vector<std::uint16_t>& samples) {
  auto crc32 = PngCrc32;
  auto be32 = BigEndian32;
  std::string raw;
  for (int y = 0; y < height; ++y) {
    raw += '\0';  // no filter
    for (int x = 0; x < width; ++x) {
      // samples is row by row and must hold at least width * height values; the index is not
      // checked.
      const std::uint16_t s = samples[std::size_t(y) * std::size_t(width) + std::size_t(x)];
      raw += char(s >> 8);
      raw += char(s & 0xff);
    }
  }
  std::string zlib = "\x78\x01";
  std::uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  // A stored block's length has 16 bits, hence the steps of 65535. The at == 0 test gives empty
  // data its one final block; 17 x 17 samples make 17 * (1 + 34) = 595 bytes, also one block.
  for (std::size_t at = 0; at == 0 || at < raw.size(); at += 65535) {
    const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
    zlib += char(at + n >= raw.size() ? 1 : 0);
    zlib += {char(n & 0xff), char(n >> 8), char(~n & 0xff), char((~n >> 8) & 0xff)};
    zlib += raw.substr(at, n);
  }
  zlib += be32((b << 16) | a);
  auto chunk = [&](const std::string& type, const std::string& data) {
    return be32(std::uint32_t(data.size())) + type + data + be32(crc32(type + data));
  };
  const std::string header =
      be32(std::uint32_t(width)) + be32(std::uint32_t(height)) + std::string{16, 0, 0, 0, 0};
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary)
      << std::string("\x89PNG\r\n\x1a\n", 8) << chunk("IHDR", header) << chunk("IDAT", zlib)
      << chunk("IEND", "");
}
