/*
 * Picks the data folder from the argument or the environment, then creates it and checks that it
 * really is a directory before returning it, so callers get either a usable path or a
 * StorageError.
 */
#include "engine/storage/PersistentDataPath.h"

#include <cstdlib>
#include <system_error>

#include "engine/storage/StorageError.h"

namespace engine {

namespace {

std::filesystem::path ChooseFolder(const std::filesystem::path& explicitFolder) {
  if (!explicitFolder.empty()) return explicitFolder;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && std::filesystem::path(xdg).is_absolute())
    return std::filesystem::path(xdg) / "flagfall";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "flagfall";
  throw StorageError("flagfall data folder", "neither XDG_DATA_HOME nor HOME is set");
}

}  // namespace

std::filesystem::path PersistentDataPath(const std::filesystem::path& explicitFolder) {
  const std::filesystem::path folder = ChooseFolder(explicitFolder);
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) throw StorageError(folder, "cannot create the folder: " + error.message());
  // is_directory also gives false when the query itself fails, so a path that cannot be examined
  // ends here too.
  if (!std::filesystem::is_directory(folder, error))
    throw StorageError(folder, "exists but is not a folder");
  return folder;
}

}  // namespace engine
