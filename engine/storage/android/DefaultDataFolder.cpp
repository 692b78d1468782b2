#include "engine/storage/DefaultDataFolder.h"

#include <SDL2/SDL_error.h>
#include <SDL2/SDL_system.h>

#include <string>

#include "engine/storage/StorageError.h"

namespace engine {

std::filesystem::path DefaultDataFolder() {
  // Context.getFilesDir(): private to the app, kept until it is uninstalled.
  const char* folder = SDL_AndroidGetInternalStoragePath();
  if (!folder || !*folder)
    throw StorageError("flagfall data folder",
                       std::string("no internal storage path: ") + SDL_GetError());
  return folder;
}

}  // namespace engine
