#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// A store or data folder that cannot be opened, read or written. The message names the path
// and the underlying reason.
class StorageError : public std::runtime_error {
 public:
  StorageError(const std::filesystem::path& path, std::string_view reason)
      : std::runtime_error(path.string() + ": " + std::string(reason)), _path(path) {}

  const std::filesystem::path& path() const { return _path; }

 private:
  std::filesystem::path _path;
};

}  // namespace engine
