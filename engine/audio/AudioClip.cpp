/*
 * Turns WAV and Ogg Vorbis files into clips of interleaved 16-bit samples, and writes a clip back
 * out as WAV. Load picks a parser by extension and hands it the whole file in memory; both parsers
 * finish in the constructor, which enforces the channel and rate rules however a clip is made. Bad
 * input surfaces as a LoadError that starts with the file's path, and the path's stem becomes the
 * clip's name.
 */
#include "engine/audio/AudioClip.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "engine/core/AssetStream.h"
#include "engine/core/LoadError.h"

namespace engine {

namespace {

// Assembles little-endian bytes whatever the host's order: 44 AC 00 00 gives 0xAC44, 44100. The
// top byte is widened to unsigned first, since shifting it as an int could reach the sign bit.
std::uint32_t U32(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t U16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::string Lower(std::string text) {
  for (char& c : text)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> data)
    : _name(std::move(name)), _channels(channels), _frequency(frequency), _data(std::move(data)) {
  if (_channels != 1 && _channels != 2) throw std::invalid_argument("a clip is mono or stereo");
  if (_frequency <= 0) throw std::invalid_argument("a clip needs a sample rate");
  // Drops a trailing partial frame, so 7 stereo samples become 6. The channel check has to come
  // first, as it rules out a modulo by zero.
  _data.resize(_data.size() - _data.size() % static_cast<std::size_t>(_channels));
}

AudioClip AudioClip::Load(const std::filesystem::path& file) {
  const std::string extension = Lower(file.extension().string());
  if (extension != ".wav" && extension != ".ogg")
    throw LoadError(file.string() + ": not a sound file (expected .wav or .ogg)");
  const std::vector<std::uint8_t> bytes = AssetStream::ReadBytes(file);
  return extension == ".wav" ? ParseWav(bytes, file.string()) : ParseOgg(bytes, file.string());
}

AudioClip AudioClip::ParseWav(std::span<const std::uint8_t> b, const std::string& where) {
  const auto fail = [&](const std::string& what) { throw LoadError(where + ": " + what); };
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 ||
      std::memcmp(b.data() + 8, "WAVE", 4) != 0)
    fail("not a WAV file (no RIFF/WAVE header)");
  int channels = 0, frequency = 0, bits = 0;
  bool haveFormat = false;
  std::size_t at = 12;
  // A chunk header takes 8 bytes; a shorter tail ends the walk.
  while (at + 8 <= b.size()) {
    const std::uint8_t* chunk = b.data() + at;
    const std::size_t size = U32(chunk + 4);
    // The loop condition keeps this subtraction from wrapping below zero.
    if (size > b.size() - at - 8) fail("a chunk runs past the end of the file");
    const std::uint8_t* body = chunk + 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16) fail("the format chunk is too short");
      const int format = U16(body);
      channels = U16(body + 2);
      frequency = static_cast<int>(U32(body + 4));
      bits = U16(body + 14);
      // 0xFFFE (extensible) carries PCM too; its sub-format is not checked.
      if (format != 1 && format != 0xFFFE) fail("only PCM WAV files are supported");
      if (bits != 16) fail(std::to_string(bits) + "-bit samples; only 16-bit PCM is supported");
      if (channels != 1 && channels != 2)
        fail(std::to_string(channels) + " channels; mono or stereo only");
      // Also catches rates above the int range, which the cast has turned negative.
      if (frequency <= 0) fail("no sample rate");
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) fail("the data chunk comes before the format chunk");
      // The first data chunk ends the parse. An odd last byte is left out.
      std::vector<std::int16_t> data(size / 2);
      for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::int16_t>(U16(body + 2 * i));
      return AudioClip(std::filesystem::path(where).stem().string(), channels, frequency,
                       std::move(data));
    }
    // A 5-byte body advances 14: 8 of header, 5 of body, 1 of padding.
    at += 8 + size + (size & 1);  // chunks are padded to even sizes
  }
  fail(haveFormat ? "no data chunk" : "no format chunk");
  // Never reached, since fail throws, but the compiler cannot tell that from the lambda.
  return AudioClip("", 1, 1, {});
}

AudioClip AudioClip::ParseOgg(std::span<const std::uint8_t> b, const std::string& where) {
  int channels = 0, frequency = 0;
  short* output = nullptr;
  const int frames = stb_vorbis_decode_memory(b.data(), static_cast<int>(b.size()), &channels,
                                              &frequency, &output);
  // Takes over the decoder's malloc'd buffer before the checks, so the throws below still free it.
  const std::unique_ptr<short, decltype(&std::free)> owned(output, &std::free);
  if (frames < 0 || !output) throw LoadError(where + ": not a readable Ogg Vorbis file");
  if (channels != 1 && channels != 2)
    throw LoadError(where + ": " + std::to_string(channels) + " channels; mono or stereo only");
  // The decoder counts samples per channel: 1000 stereo frames make 2000 values.
  std::vector<std::int16_t> data(output, output + static_cast<std::size_t>(frames) * channels);
  return AudioClip(std::filesystem::path(where).stem().string(), channels, frequency,
                   std::move(data));
}

void AudioClip::SaveWav(const std::filesystem::path& file) const {
  std::vector<std::uint8_t> out;
  const auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
      out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  const auto u16 = [&](std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  const auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
  const auto dataBytes = static_cast<std::uint32_t>(_data.size() * 2);
  tag("RIFF");
  // Everything after this field: 4 for WAVE, 24 for the format chunk and 8 for the data header.
  // With 100 stereo frames, dataBytes is 400 and this is 436.
  u32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);
  u16(static_cast<std::uint16_t>(_channels));
  u32(static_cast<std::uint32_t>(_frequency));
  // Bytes per second, then bytes per frame: 176400 and 4 for 44100 Hz stereo.
  u32(static_cast<std::uint32_t>(_frequency * _channels * 2));
  u16(static_cast<std::uint16_t>(_channels * 2));
  u16(16);
  tag("data");
  u32(dataBytes);
  for (std::int16_t s : _data)
    u16(static_cast<std::uint16_t>(s));
  std::ofstream f(file, std::ios::binary);
  f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  // A failed open lands here too, because the write then does nothing and the stream stays failed.
  if (!f) throw std::runtime_error(file.string() + ": cannot write the sound file");
}

}  // namespace engine
