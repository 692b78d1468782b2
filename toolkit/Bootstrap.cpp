/*
 * Calls Initialize on two stored lists of components, one in Awake and the other in Start, each in
 * list order. The two helpers replace a list with all that the world holds, so a component in both
 * lists is set up twice.
 */
#include "toolkit/Bootstrap.h"

#include "engine/scene/World.h"

namespace Mirevale::Scripts::Systems {

namespace {

void InitializeAll(const std::vector<engine::Ref<OrvessaStudio::Initializable>>& scripts) {
  // An entry that resolves to null is skipped.
  for (const auto& script : scripts)
    if (OrvessaStudio::Initializable* s = script.get()) s->Initialize();
}

std::vector<engine::Ref<OrvessaStudio::Initializable>> Everything(engine::World& world) {
  std::vector<engine::Ref<OrvessaStudio::Initializable>> found;
  for (OrvessaStudio::Initializable* s :
       world.FindObjectsOfType<OrvessaStudio::Initializable>(true))
    found.emplace_back(s);
  return found;
}

}  // namespace

void Bootstrap::Awake() {
  InitializeAll(_scriptsToInitializeOnAwake);
}

void Bootstrap::Start() {
  InitializeAll(_scriptsToInitializeOnStart);
}

void Bootstrap::GetObjectsForAwake() {
  _scriptsToInitializeOnAwake = Everything(world());
}

void Bootstrap::GetObjectsForStart() {
  _scriptsToInitializeOnStart = Everything(world());
}

}  // namespace Mirevale::Scripts::Systems
