/*
 * Looks up a scene's roots by name and destroys them where GameObject is complete.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/GameObject.h"

namespace engine {

Scene::~Scene() = default;

GameObject* Scene::FindRoot(std::string_view name) const {
  for (const auto& root : _roots)
    if (root->name() == name) return root.get();
  return nullptr;
}

}  // namespace engine
