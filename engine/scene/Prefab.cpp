/*
 * Owns a template hierarchy; the destructor is defined here because unique_ptr needs the complete
 * GameObject to delete it.
 */
#include "engine/scene/Prefab.h"

#include "engine/scene/GameObject.h"

namespace engine {

Prefab::Prefab(std::string path, std::unique_ptr<GameObject> root)
    : _path(std::move(path)), _root(std::move(root)) {}

Prefab::~Prefab() = default;

}  // namespace engine
