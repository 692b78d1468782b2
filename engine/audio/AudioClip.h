#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Sound in memory: 16-bit samples, mono or stereo, interleaved. Loaded from WAV (16-bit PCM)
// or Ogg Vorbis files, or made by AudioSynth. Only mono clips are placed in 3D; stereo ones
// play as they are.
class AudioClip {
 public:
  AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> data);

  const std::string& name() const { return _name; }
  int channels() const { return _channels; }
  int frequency() const { return _frequency; }
  // Sample frames (one sample per channel each), as the common engines count a clip's samples.
  int samples() const { return static_cast<int>(_data.size()) / _channels; }
  float length() const { return static_cast<float>(samples()) / static_cast<float>(_frequency); }
  std::span<const std::int16_t> data() const { return _data; }

  // By extension (.wav, .ogg); throw LoadError naming the file.
  static AudioClip Load(const std::filesystem::path& file);
  static AudioClip ParseWav(std::span<const std::uint8_t> bytes, const std::string& where);
  static AudioClip ParseOgg(std::span<const std::uint8_t> bytes, const std::string& where);
  // 16-bit PCM WAV; the content builders write synthesised sounds with it. Throws
  // std::runtime_error naming the file.
  void SaveWav(const std::filesystem::path& file) const;

 private:
  std::string _name;
  int _channels;
  int _frequency;
  std::vector<std::int16_t> _data;
};

}  // namespace engine
