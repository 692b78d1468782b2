/*
 * Walks up the parents from an object, putting each name in front, until it meets the written
 * root; without a root it hands back the object's own full path.
 */
#include "engine/scene/WriteContext.h"

#include "engine/scene/GameObject.h"

namespace engine {

std::string WriteContext::PathOf(const GameObject* object) const {
  if (!object) return {};
  if (!_root) return object->Path();
  std::string path = object->name();
  if (object == _root) return path;
  for (const Transform* t = object->transform().parent(); t; t = t->parent()) {
    path = t->gameObject().name() + "/" + path;
    if (&t->gameObject() == _root) return path;
  }
  return {};  // outside the hierarchy being written
}

}  // namespace engine
