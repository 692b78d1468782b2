#pragma once

#include <list>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

// One object of a prefab or scene file being written: name, tag, layer, placement, components
// and children, in the layout SceneLoader reads.
class Node {
 public:
  explicit Node(std::string name) : _name(std::move(name)) {}

  Node& Tag(std::string tag);
  Node& Layer(std::string layer);
  Node& Inactive();
  Node& At(const Vector3& position, const Vector3& eulerDegrees = Vector3::zero());
  Node& Scale(const Vector3& scale);
  Node& Add(Json component);
  // Adds a child and returns it, so a rig is written the way it hangs.
  Node& Child(std::string name);
  Node& Child(Node child);

  // Common component pairs.
  Node& Draw(const std::string& mesh, const std::string& material, bool enabled = true);
  Node& Box(const Vector3& center, const Vector3& size, bool trigger = false);
  Node& Sphere(const Vector3& center, float radius, bool trigger = false);
  Node& Capsule(const Vector3& center, float radius, float height, int direction = 1);
  // The engine's own angular drag: `angularDrag` is written only where it differs.
  static constexpr float kDefaultAngularDrag = 0.05f;
  Node& Body(float mass, bool kinematic, bool gravity = true,
             float angularDrag = kDefaultAngularDrag);
  Node& Sound(const std::string& clip, bool loop = false, bool playOnAwake = false,
              float volume = 1, float maxDistance = 120);
  Node& Animate(const std::string& controller);
  Node& PointLight(const Color& color, float intensity, float range, bool enabled = true);

  const std::string& name() const { return _name; }
  Json ToJson() const;

 private:
  std::string _name;
  std::string _tag;
  std::string _layer;
  bool _active = true;
  Vector3 _position = Vector3::zero();
  Vector3 _rotation = Vector3::zero();
  Vector3 _scale = Vector3::one();
  std::vector<Json> _components;
  std::list<Node> _children;  // a list, so a returned child stays put as siblings are added
};

}  // namespace engine
