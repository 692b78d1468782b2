/*
 * Builds and tears down game objects and manages the components they own. Every component enters
 * through AttachComponent, which sets its owner and type before storing it. The world is told of
 * later additions and of changes to the active flag, and carries out what follows from them.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cassert>

#include "engine/scene/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : _world(&world), _name(std::move(name)) {
  auto transform = std::make_unique<Transform>();
  // The plain pointer is taken before ownership moves into the component list, which keeps it
  // valid until the list is emptied.
  _transform = transform.get();
  AttachComponent(std::move(transform), TypeOf<Transform>());
}

GameObject::~GameObject() {
  // Children first, then components in reverse order of adding: what was added later may
  // depend on what came before.
  _transform->_children.clear();
  // Popping one by one fixes the order, which the vector's own destructor does not promise; the
  // Transform, added first, goes last.
  while (!_components.empty())
    _components.pop_back();
}

void GameObject::SetLayer(int layer) {
  assert(layer >= 0 && layer < Layers::kCount);
  _layer = layer;
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  _world->RefreshActivation(*this);
}

Component& GameObject::AddComponent(const TypeInfo& type) {
  assert(type.create && "cannot create an abstract component");
  auto component = type.create();
  Component& result = *component;
  AttachComponent(std::move(component), type);
  // Objects without a scene, such as prefab templates, get the component but the world is not
  // told.
  if (_scene) _world->ComponentAdded(result);
  return result;
}

// Stores the address of the type record, which must therefore outlive the component.
void GameObject::AttachComponent(std::unique_ptr<Component> component, const TypeInfo& type) {
  component->_gameObject = this;
  component->_type = &type;
  // Only behaviours take a sequence number; for other components the cast gives null.
  if (auto* behaviour = dynamic_cast<Behaviour*>(component.get()))
    behaviour->_sequence = _world->_nextSequence++;
  _components.push_back(std::move(component));
}

void GameObject::RemoveComponent(Component& component) {
  const auto it = std::find_if(_components.begin(), _components.end(),
                               [&](const auto& c) { return c.get() == &component; });
  // Erasing destroys the component, so references to it end here; one that belongs to another
  // object is ignored.
  if (it != _components.end()) _components.erase(it);
}

void GameObject::MarkSeen(std::int64_t frame) {
  // Those above an object already marked this frame were marked with it.
  for (GameObject* o = this; o && o->_lastSeenFrame != frame;) {
    o->_lastSeenFrame = frame;
    Transform* parent = o->_transform->parent();
    o = parent ? &parent->gameObject() : nullptr;
  }
}

std::string GameObject::Path() const {
  std::string path = _name;
  for (const Transform* t = _transform->parent(); t; t = t->parent())
    path = t->gameObject().name() + "/" + path;
  return path;
}

}  // namespace engine
