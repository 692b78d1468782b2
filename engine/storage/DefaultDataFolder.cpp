/*
 * Picks a per-user folder path from the environment, without creating it or checking that it
 * exists.
 */
#include "engine/storage/DefaultDataFolder.h"

#include <cstdlib>

#include "engine/storage/StorageError.h"

namespace engine {

std::filesystem::path DefaultDataFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // An empty value fails this test too, since an empty path is relative.
  if (xdg && std::filesystem::path(xdg).is_absolute())
    return std::filesystem::path(xdg) / "flagfall";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "flagfall";
  throw StorageError("flagfall data folder", "neither XDG_DATA_HOME nor HOME is set");
}

}  // namespace engine
