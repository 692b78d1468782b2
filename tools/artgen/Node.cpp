/*
 * Describes a tree of objects with components and turns it into nested JSON. The setters and
 * component helpers return the same node, so calls chain, while Child returns the node just added,
 * so a chain carries on one level down. Component helpers all go through Add, which keeps
 * components in call order. The tree is only held in memory until ToJson walks it.
 */
#include "Node.h"

#include "ContentWriter.h"

namespace engine {

Node& Node::Tag(std::string tag) {
  _tag = std::move(tag);
  return *this;
}

Node& Node::Layer(std::string layer) {
  _layer = std::move(layer);
  return *this;
}

Node& Node::Inactive() {
  _active = false;
  return *this;
}

Node& Node::At(const Vector3& position, const Vector3& eulerDegrees) {
  _position = position;
  _rotation = eulerDegrees;
  return *this;
}

Node& Node::Scale(const Vector3& scale) {
  _scale = scale;
  return *this;
}

Node& Node::Add(Json component) {
  _components.push_back(std::move(component));
  return *this;
}

Node& Node::Child(std::string name) {
  return Child(Node(std::move(name)));
}

// The layer is copied at this moment, so set it on the parent before adding children; a later
// Layer call does not reach them. Only `child` itself is filled in, not the nodes already below
// it.
Node& Node::Child(Node child) {
  // Children inherit the layer unless they set their own, as most of a model shares one.
  if (child._layer.empty()) child._layer = _layer;
  _children.push_back(std::move(child));
  return _children.back();
}

// Adds two components, the mesh first and then its renderer. `enabled` is written only when false
// and affects the renderer, not the node.
Node& Node::Draw(const std::string& mesh, const std::string& material, bool enabled) {
  Add({{"type", "MeshFilter"}, {"mesh", mesh}});
  Json renderer{{"type", "MeshRenderer"}};
  if (!enabled) renderer["enabled"] = false;
  renderer["materials"] = Json::array({material});
  return Add(std::move(renderer));
}

Node& Node::Box(const Vector3& center, const Vector3& size, bool trigger) {
  return Add({{"type", "BoxCollider"},
              {"_isTrigger", trigger},
              {"_center", ContentWriter::Vec(center)},
              {"_size", ContentWriter::Vec(size)}});
}

Node& Node::Sphere(const Vector3& center, float radius, bool trigger) {
  return Add({{"type", "SphereCollider"},
              {"_isTrigger", trigger},
              {"_center", ContentWriter::Vec(center)},
              {"_radius", ContentWriter::Round(radius)}});
}

Node& Node::Capsule(const Vector3& center, float radius, float height, int direction) {
  return Add({{"type", "CapsuleCollider"},
              {"_center", ContentWriter::Vec(center)},
              {"_radius", ContentWriter::Round(radius)},
              {"_height", ContentWriter::Round(height)},
              {"_direction", direction}});
}

Node& Node::Body(float mass, bool kinematic, bool gravity, float angularDrag) {
  Json j{{"type", "Rigidbody"}, {"_mass", ContentWriter::Round(mass)}};
  // An exact comparison: the key is left out only when the value equals the constant, and the
  // reader must then supply the drag.
  if (angularDrag != kDefaultAngularDrag) j["_angularDrag"] = ContentWriter::Round(angularDrag);
  j["_useGravity"] = gravity;
  j["_isKinematic"] = kinematic;
  return Add(std::move(j));
}

// An empty `clip` leaves the key out but still adds the source with its other settings.
// `spatialBlend` is fixed at 1, so callers cannot choose it here.
Node& Node::Sound(const std::string& clip, bool loop, bool playOnAwake, float volume,
                  float maxDistance) {
  Json j{{"type", "AudioSource"}};
  if (!clip.empty()) j["clip"] = clip;
  j["playOnAwake"] = playOnAwake;
  j["loop"] = loop;
  j["volume"] = ContentWriter::Round(volume);
  j["spatialBlend"] = 1;
  j["maxDistance"] = ContentWriter::Round(maxDistance);
  return Add(std::move(j));
}

Node& Node::Animate(const std::string& controller) {
  return Add({{"type", "Animator"}, {"_controller", controller}});
}

Node& Node::PointLight(const Color& color, float intensity, float range, bool enabled) {
  return Add({{"type", "Light"},
              {"enabled", enabled},
              {"lightType", 2},
              {"color", ContentWriter::Rgba(color)},
              {"intensity", ContentWriter::Round(intensity)},
              {"range", ContentWriter::Round(range)}});
}

// Name and transform are always written; tag, layer, components and children appear only when set,
// and `active` only when false. Children are converted by recursion, in the order they were added.
Json Node::ToJson() const {
  Json j;
  j["name"] = _name;
  if (!_tag.empty()) j["tag"] = _tag;
  if (!_layer.empty()) j["layer"] = _layer;
  if (!_active) j["active"] = false;
  // Rotation is written as the Euler degrees given to At, with no quaternion in between.
  j["transform"] = {{"position", ContentWriter::Vec(_position)},
                    {"rotation", ContentWriter::Vec(_rotation)},
                    {"scale", ContentWriter::Vec(_scale)}};
  if (!_components.empty()) j["components"] = _components;
  if (!_children.empty()) {
    Json children = Json::array();
    for (const auto& c : _children)
      children.push_back(c.ToJson());
    j["children"] = std::move(children);
  }
  return j;
}

}  // namespace engine
