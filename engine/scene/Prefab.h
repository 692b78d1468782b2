#pragma once

#include <memory>
#include <string>

namespace engine {

class GameObject;

// A template hierarchy read from a prefab file. Its objects belong to no scene and never run;
// Instantiate copies them into a scene.
class Prefab {
 public:
  Prefab(std::string path, std::unique_ptr<GameObject> root);
  ~Prefab();
  Prefab(const Prefab&) = delete;
  Prefab& operator=(const Prefab&) = delete;

  const std::string& path() const { return _path; }
  const GameObject& root() const { return *_root; }

 private:
  std::string _path;
  std::unique_ptr<GameObject> _root;
};

}  // namespace engine
