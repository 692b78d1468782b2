#pragma once

#include <filesystem>

namespace engine {

// The folder for saved data (prefs.db and the like), created if missing: `explicitFolder` when
// given (the --data-dir flag), else the platform's DefaultDataFolder(). Throws StorageError when
// no folder can be found or made.
std::filesystem::path PersistentDataPath(const std::filesystem::path& explicitFolder = {});

}  // namespace engine
