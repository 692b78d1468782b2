#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

// A scene file opened for editing, as an editor holds it: the JSON as written, and the objects
// the engine builds from it, all inactive, so that nothing of the scene runs while it is
// edited. A built object leads back to the JSON that describes it, so that a change can be
// written into the file without rewriting what it did not touch.
class SceneFile {
 public:
  // Where an object is written: its index in "objects", then in each "children" below.
  using Location = std::vector<std::size_t>;

  // Reads and builds the scene in `world`. Throws std::runtime_error for a missing file and
  // engine::LoadError (naming the file, the object and the field) for a bad one.
  SceneFile(engine::World& world, std::filesystem::path path);

  const std::filesystem::path& path() const { return _path; }
  engine::Json& json() { return _json; }
  bool changed() const { return _json != _original; }

  // An object of the scene by path "Root/Child", resolved as the scene loader resolves a
  // reference (the first match); null when there is none.
  engine::GameObject* Find(std::string_view objectPath) const;

  // Throws std::runtime_error for an object that comes from a prefab and so is not written in
  // the file.
  Location LocationOf(const engine::GameObject& object) const;
  engine::Json& NodeAt(const Location& location);
  engine::Json& NodeOf(const engine::GameObject& object) { return NodeAt(LocationOf(object)); }
  // Removes the objects at these locations (given before any of them goes).
  void Erase(std::vector<Location> locations);

  // Checks that the edited JSON still loads, then replaces the file in one step (a new file
  // renamed over the old), so that any failure leaves the old file whole.
  void Save();

 private:
  std::size_t PrefabChildCount(const engine::Json& node) const;

  engine::World& _world;
  std::filesystem::path _path;
  engine::Json _original;
  engine::Json _json;
};
