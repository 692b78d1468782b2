/*
 * Forwards a component's queries to its game object; that pointer is set on attachment, after
 * construction, so a component's constructor must not call these.
 */
#include "engine/scene/GameObject.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
  return _gameObject->transform();
}
World& Component::world() const {
  return _gameObject->world();
}
const std::string& Component::name() const {
  return _gameObject->name();
}
const std::string& Component::tag() const {
  return _gameObject->tag();
}
bool Component::CompareTag(std::string_view tag) const {
  return _gameObject->CompareTag(tag);
}

}  // namespace engine
