#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace engine {

class GameObject;
class Transform;
class World;
struct TypeInfo;

// Anything attached to a game object. A component is created by its game object (or a scene
// or prefab file) and dies with it; keep a `Ref` to reach one across frames.
class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *_gameObject; }
  Transform& transform() const;
  World& world() const;
  const TypeInfo& type() const { return *_type; }

  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  template <typename T>
  T* GetComponent() const;
  template <typename T>
  void GetComponents(std::vector<T*>& out) const;
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <typename T>
  T* GetComponentInParent() const;

 protected:
  Component() = default;

 private:
  friend class GameObject;
  GameObject* _gameObject = nullptr;
  const TypeInfo* _type = nullptr;
};

}  // namespace engine
