#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/navigation/NavMeshBuildInput.h"
#include "engine/navigation/NavMeshData.h"

namespace engine {

// The file a baked navigation mesh is kept in between runs. It records the hash of the inputs
// it was baked from and a checksum of its own bytes, so a stale, truncated or damaged file is
// recognised before Detour ever sees its tiles.
class NavMeshCache {
 public:
  // The cache key: the geometry, the areas and every setting.
  static std::uint64_t Hash(const NavMeshBuildInput& input);

  struct ReadResult {
    std::optional<NavMeshData> data;
    std::string problem;   // why there is no data: "is truncated", "... (stale)", ...
    bool missing = false;  // no file yet: the first bake, not a fault
  };
  static ReadResult Read(const std::filesystem::path& file, std::uint64_t inputHash);
  // The same for the file's bytes.
  static ReadResult Decode(const std::vector<unsigned char>& bytes, std::uint64_t inputHash);

  // Writes through a temporary file, so a crash leaves the old cache or the new one. Returns an
  // empty string on success, otherwise what went wrong.
  static std::string Write(const std::filesystem::path& file, std::uint64_t inputHash,
                           const NavMeshData& data);
  // The file's bytes: header, grid, tiles, checksum.
  static std::vector<unsigned char> Encode(std::uint64_t inputHash, const NavMeshData& data);
};

}  // namespace engine
