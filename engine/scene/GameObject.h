#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/TypeInfo.h"

namespace engine {

class Scene;
class Transform;
class World;

// A thing in a scene: name, tag, layer, its own active flag, one Transform (always the first
// component) and further components. Objects are made by a World (or a scene or prefab file)
// and owned by their scene (roots) or their parent's transform (children).
class GameObject : public Object {
 public:
  GameObject(World& world, std::string name);
  ~GameObject() override;

  const std::string& name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return _tag == tag; }
  int layer() const { return _layer; }
  void SetLayer(int layer);

  bool activeSelf() const { return _activeSelf; }
  bool activeInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);

  // The last frame in which a camera drew this object or something under it (-1: never); an
  // animator whose rig nobody sees can pose it less often.
  std::int64_t lastSeenFrame() const { return _lastSeenFrame; }
  // The renderer marks what it draws, and every object above it. For the picture and its
  // tests only: nothing that the simulation does may hang on it, as headless runs draw nothing.
  void MarkSeen(std::int64_t frame);

  Transform& transform() const { return *_transform; }
  World& world() const { return *_world; }
  // The scene the object lives in; null for prefab templates, which never run.
  Scene* scene() const { return _scene; }

  template <typename T>
  T& AddComponent() {
    return static_cast<T&>(AddComponent(TypeOf<T>()));
  }
  Component& AddComponent(const TypeInfo& type);

  template <typename T>
  T* GetComponent() const {
    for (const auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <typename T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <typename T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

  // "Root/Child/Grandchild" from the root of its hierarchy.
  std::string Path() const;

 private:
  friend class World;
  friend class Transform;
  friend class SceneLoader;

  void AttachComponent(std::unique_ptr<Component> component, const TypeInfo& type);
  void RemoveComponent(Component& component);

  World* _world;
  Scene* _scene = nullptr;
  Transform* _transform = nullptr;
  std::string _name;
  std::string _tag = "Untagged";
  int _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = false;
  bool _destroyQueued = false;
  std::int64_t _lastSeenFrame = -1;
  std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace engine

#include "engine/scene/Transform.h"

namespace engine {

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !_activeInHierarchy) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (std::size_t i = 0; i < _transform->childCount(); ++i)
    if (T* found = _transform->GetChild(i).gameObject().template GetComponentInChildren<T>(
            includeInactive))
      return found;
  return nullptr;
}

template <typename T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !_activeInHierarchy) return;
  GetComponents(out);
  for (std::size_t i = 0; i < _transform->childCount(); ++i)
    _transform->GetChild(i).gameObject().GetComponentsInChildren(out, includeInactive);
}

template <typename T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = _transform; t; t = t->parent())
    if (T* found = t->gameObject().template GetComponent<T>()) return found;
  return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
  return _gameObject->GetComponent<T>();
}
template <typename T>
void Component::GetComponents(std::vector<T*>& out) const {
  _gameObject->GetComponents(out);
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
void Component::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  _gameObject->GetComponentsInChildren(out, includeInactive);
}
template <typename T>
T* Component::GetComponentInParent() const {
  return _gameObject->GetComponentInParent<T>();
}

}  // namespace engine
