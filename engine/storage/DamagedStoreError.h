#pragma once

#include "engine/storage/StorageError.h"

namespace engine {

// A store file that is there but is no sound database: random bytes, another kind of file, a
// database cut short or with broken pages. Unlike a folder that cannot be written, nothing
// the player can do mends it, so it is set aside rather than failing every start.
class DamagedStoreError : public StorageError {
 public:
  using StorageError::StorageError;
};

}  // namespace engine
