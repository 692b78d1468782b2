/*
 * Settles on one folder, makes sure it is there as a directory and returns its path.
 */
#include "engine/storage/PersistentDataPath.h"

#include <system_error>

#include "engine/storage/DefaultDataFolder.h"
#include "engine/storage/StorageError.h"

namespace engine {

std::filesystem::path PersistentDataPath(const std::filesystem::path& explicitFolder) {
  const std::filesystem::path folder =
      explicitFolder.empty() ? DefaultDataFolder() : explicitFolder;
  // The error_code overloads report failure here instead of throwing filesystem_error, so it can
  // be rethrown as StorageError with the path.
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) throw StorageError(folder, "cannot create the folder: " + error.message());
  if (!std::filesystem::is_directory(folder, error))
    throw StorageError(folder, "exists but is not a folder");
  return folder;
}

}  // namespace engine
