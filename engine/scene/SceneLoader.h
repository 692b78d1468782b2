#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/scene/ReadContext.h"

namespace engine {

class GameObject;
class Prefab;
class Scene;
class Transform;
class World;

// Builds objects from scene and prefab files. Nothing it builds runs until the whole file has
// been read and every reference in it resolved; the first problem throws LoadError naming the
// file, the object path, the component and the field.
//
// A scene file is {"objects": [object, ...]}; a prefab file is one object. An object is
//   {"name", "tag", "layer" (name or number), "active", "transform": {"position", "rotation",
//    "scale"}, "components": [{"type": "Class", "enabled": bool, field: value, ...}],
//    "children": [object, ...]}
// or an instance of a prefab: {"prefab": "prefabs/X.json", ...} where the other keys override
// the copy's values and a component entry overrides the copy's component of that type (or
// adds one). References to objects and components of the same file are paths "Root/Child".
class SceneLoader {
 public:
  // How deep children may nest in one file. Reading, copying and destroying a hierarchy all
  // recurse, so a file nested thousands deep would overflow the stack instead of failing.
  static constexpr int kMaxDepth = 256;

  explicit SceneLoader(World& world) : _world(world) {}

  struct LoadedScene {
    std::unique_ptr<Scene> scene;
    std::vector<std::unique_ptr<GameObject>> roots;
  };
  // An asset path ("scenes/boot.scene.json") or a file path.
  LoadedScene LoadScene(const std::string& assetPathOrFile, int buildIndex);
  LoadedScene ParseScene(const Json& json, const std::string& where, int buildIndex);
  std::shared_ptr<Prefab> LoadPrefab(const std::string& assetPath);
  std::shared_ptr<Prefab> ParsePrefab(const Json& json, const std::string& where);

 private:
  std::unique_ptr<GameObject> ReadObject(const Json& json, ReadContext& context,
                                         const std::string& parentPath, int depth);
  void ReadTransform(const Json& json, Transform& transform, ReadContext& context);
  void ReadComponents(const Json& list, GameObject& object, ReadContext& context, bool instance);
  void ResolveReferences(ReadContext& context,
                         const std::vector<std::unique_ptr<GameObject>>& roots);

  World& _world;
};

}  // namespace engine
