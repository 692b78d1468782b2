/*
 * Keeps the JSON of a scene and the objects built from it tied together. Find goes from a path to
 * a built object, LocationOf from that object to its indexes in the JSON, and NodeAt from the
 * indexes to the node a caller edits. The two sides are matched by sibling order alone, so a
 * caller that adds or removes objects in the world has to make the same change in the JSON before
 * it asks for further locations. Save parses the edited JSON and then replaces the file.
 */
#include "SceneFile.h"

#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/core/JsonFile.h"
#include "engine/core/LoadError.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace {

// A file of our own in the system's temporary folder, removed with this object.
class TempFile {
 public:
  explicit TempFile(const std::string& text) {
    std::string pattern = (std::filesystem::temp_directory_path() / "spawnchars-XXXXXX").string();
    // mkstemp creates the file and writes its real name over the X's in pattern, so the path is
    // taken after this call.
    const int fd = mkstemp(pattern.data());
    if (fd < 0) throw std::runtime_error("cannot create a temporary file in " + pattern);
    close(fd);
    _path = pattern;
    std::ofstream out(_path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) throw std::runtime_error("cannot write the temporary file " + pattern);
  }
  ~TempFile() {
    // The overload with an error code does not throw, as a destructor must not.
    std::error_code ec;
    std::filesystem::remove(_path, ec);
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  const std::filesystem::path& path() const { return _path; }

 private:
  std::filesystem::path _path;
};

}  // namespace

SceneFile::SceneFile(engine::World& world, std::filesystem::path path)
    : _world(world), _path(std::move(path)) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(_path, ec))
    throw std::runtime_error(_path.string() + ": no such scene file");
  _original = engine::JsonFile::Read(_path);
  _json = _original;
  // The file as it stands first, so that a bad one is reported under its own name.
  engine::SceneLoader(world).ParseScene(_original, _path.string(), -1);
  // Then the same scene with its roots switched off: built in the world, but asleep.
  engine::Json dormant = _original;
  // Changes the copy alone: _json keeps the "active" values as written, so Save does not store the
  // switched-off state.
  for (engine::Json& object : dormant["objects"])
    object["active"] = false;
  // Lives to the end of the constructor, so the file is still there while the world loads it.
  const TempFile file(dormant.dump());
  world.LoadSceneNow(file.path().string());
}

// "A/B/C" splits into the root name "A" and the rest "B/C". A root with the right name but no such
// child does not end the search, since a later root may have the same name.
engine::GameObject* SceneFile::Find(std::string_view objectPath) const {
  const engine::Scene& scene = _world.activeScene();
  const auto slash = objectPath.find('/');
  const std::string_view head = objectPath.substr(0, slash);
  for (std::size_t i = 0; i < scene.rootCount(); ++i) {
    engine::GameObject& root = scene.GetRoot(i);
    if (root.name() != head) continue;
    if (slash == std::string_view::npos) return &root;
    if (engine::Transform* t = root.transform().Find(objectPath.substr(slash + 1)))
      return &t->gameObject();
  }
  return nullptr;
}

// Counts the direct children of the prefab's root; a node that is no prefab instance brings none.
std::size_t SceneFile::PrefabChildCount(const engine::Json& node) const {
  const auto prefab = node.find("prefab");
  if (prefab == node.end()) return 0;
  const auto asset = _world.assets().Load<engine::Prefab>(prefab->get<std::string>());
  return asset->root().transform().childCount();
}

SceneFile::Location SceneFile::LocationOf(const engine::GameObject& object) const {
  std::vector<const engine::Transform*> chain;
  // Collected from the object up to its root, then reversed, because the JSON is walked from the
  // root down.
  for (const engine::Transform* t = &object.transform(); t; t = t->parent())
    chain.push_back(t);
  std::reverse(chain.begin(), chain.end());
  // A root's index means something in "objects" just when that root belongs to the scene built
  // from this file.
  if (chain.front()->gameObject().scene() != &_world.activeScene())
    throw std::runtime_error("'" + object.Path() + "' is not an object of " + _path.string());

  Location location{chain.front()->GetSiblingIndex()};
  const engine::Json* node = &_json.at("objects").at(location.front());
  for (std::size_t k = 1; k < chain.size(); ++k) {
    // An instance's own children follow those its prefab brings.
    const std::size_t index = chain[k]->GetSiblingIndex();
    // node is still the parent here. If its prefab brings 3 children, the child with index 4 is
    // written as entry 1 of "children", while index 2 belongs to the prefab and throws.
    const std::size_t fromPrefab = PrefabChildCount(*node);
    if (index < fromPrefab)
      throw std::runtime_error("'" + object.Path() + "' comes from the prefab " +
                               node->at("prefab").get<std::string>() + " and is not written in " +
                               _path.string());
    location.push_back(index - fromPrefab);
    node = &node->at("children").at(location.back());
  }
  return location;
}

// at() throws for a missing key or index instead of creating one. The reference points into _json,
// and adding or removing siblings may invalidate it.
engine::Json& SceneFile::NodeAt(const Location& location) {
  engine::Json* node = &_json.at("objects").at(location.front());
  for (std::size_t k = 1; k < location.size(); ++k)
    node = &node->at("children").at(location[k]);
  return *node;
}

// With {0}, {2} and {0, 1} the order becomes {2}, {0, 1}, {0}: no removal shifts an index that is
// still to be used.
void SceneFile::Erase(std::vector<Location> locations) {
  // Later siblings and deeper objects first, so that the locations still to go stay right.
  std::sort(locations.begin(), locations.end(), std::greater<>());
  // A location given twice would otherwise also remove the sibling that moved up into its place.
  locations.erase(std::unique(locations.begin(), locations.end()), locations.end());
  for (const Location& location : locations) {
    if (location.size() == 1) {
      _json.at("objects").erase(location.front());
      continue;
    }
    engine::Json& parent = NodeAt(Location(location.begin(), location.end() - 1));
    engine::Json& children = parent.at("children");
    children.erase(location.back());
    // Drops the key with its last child, so no empty array stays behind in the file.
    if (children.empty()) parent.erase("children");
  }
}

void SceneFile::Save() {
  try {
    engine::SceneLoader(_world).ParseScene(_json, _path.string(), -1);
  } catch (const engine::LoadError& e) {
    throw std::runtime_error(
        std::string("the edited scene would not load, so it is not written: ") + e.what());
  }
  // Placed beside the scene, since a rename replaces a file in one step only within one file
  // system.
  std::filesystem::path temp = _path;
  temp += ".spawnchars-new";
  {
    // The enclosing block closes the stream before the rename below.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << _json.dump(2) << '\n';
    if (!out.flush()) {
      std::error_code ec;
      std::filesystem::remove(temp, ec);
      throw std::runtime_error("cannot write " + temp.string());
    }
  }
  std::error_code ec;
  // The new file takes over the old one's permissions. A failure here does not stop the save,
  // because the rename sets ec anew.
  std::filesystem::permissions(temp, std::filesystem::status(_path, ec).permissions(), ec);
  std::filesystem::rename(temp, _path, ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    throw std::runtime_error("cannot replace " + _path.string() + ": " + ec.message());
  }
  // The saved state becomes the baseline, so changed() is false until the next edit.
  _original = _json;
}
