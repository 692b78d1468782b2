#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct SDL_RWops;

namespace engine {

// A file opened for reading through SDL's file streams, which every asset read of the game goes
// through: on a desktop they read the file system; on Android a relative path is read from the
// assets packed in the APK (after the app's internal storage), an absolute one from the file
// system. Errors are LoadErrors naming the file.
class AssetStream {
 public:
  // Throws LoadError when the file cannot be opened (missing, or a folder).
  explicit AssetStream(const std::filesystem::path& file);

  // Whether `file` opens as a readable file.
  static bool Exists(const std::filesystem::path& file);
  // The whole file; throws LoadError when it is missing or a read comes back short.
  static std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file);
  static std::string ReadText(const std::filesystem::path& file);

  const std::filesystem::path& file() const { return _file; }
  // The length in bytes; throws LoadError when the stream cannot tell.
  std::size_t size() const;
  // Exactly `count` bytes into `out`; throws LoadError on a short read.
  void Read(void* out, std::size_t count);

 private:
  struct Close {
    void operator()(SDL_RWops* stream) const;
  };
  template <typename Bytes>
  static Bytes ReadWhole(const std::filesystem::path& file);

  std::filesystem::path _file;
  std::unique_ptr<SDL_RWops, Close> _stream;
};

}  // namespace engine
