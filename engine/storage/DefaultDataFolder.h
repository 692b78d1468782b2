#pragma once

#include <filesystem>

namespace engine {

// Where saved data lives when no folder is given: on a desktop $XDG_DATA_HOME/flagfall, else
// $HOME/.local/share/flagfall (like the XDG rules, an empty or relative $XDG_DATA_HOME is
// ignored); on Android the app's internal storage, which only the app can read. Throws
// StorageError when the platform gives none.
std::filesystem::path DefaultDataFolder();

}  // namespace engine
