#pragma once

#include <filesystem>

namespace engine {

// The folder for saved data (prefs.db and the like), created if missing: `explicitFolder` when
// given (the --data-dir flag; on Android the app's internal storage), else
// $XDG_DATA_HOME/flagfall, else $HOME/.local/share/flagfall. Like the XDG rules, an empty or
// relative $XDG_DATA_HOME is ignored. Throws StorageError when no folder can be found or made.
std::filesystem::path PersistentDataPath(const std::filesystem::path& explicitFolder = {});

}  // namespace engine
