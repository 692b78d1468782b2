#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: its root objects (which it owns) and where it came from.
class Scene {
 public:
  Scene(std::string name, std::string path, int buildIndex)
      : _name(std::move(name)), _path(std::move(path)), _buildIndex(buildIndex) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return _name; }
  const std::string& path() const { return _path; }
  int buildIndex() const { return _buildIndex; }  // -1 for scenes not in the build list
  std::size_t rootCount() const { return _roots.size(); }
  GameObject& GetRoot(std::size_t index) const { return *_roots[index]; }
  GameObject* FindRoot(std::string_view name) const;

 private:
  friend class World;
  friend class Transform;
  std::string _name;
  std::string _path;
  int _buildIndex;
  std::vector<std::unique_ptr<GameObject>> _roots;
};

}  // namespace engine
