/*
 * Hooks animation into a world: the component type, the system, and the loaders for clips and
 * controllers, the latter using the system's registry of state behaviours.
 */
#include "engine/animation/AnimationModule.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/scene/World.h"

namespace engine {

void InstallAnimation(World& world) {
  // The system's presence marks the whole set-up as done, so a second call changes nothing.
  if (world.GetSubsystem<AnimationSystem>()) return;
  world.types().Register<Animator>();
  AnimationSystem& system = world.AddSubsystem<AnimationSystem>(world);
  world.assets().SetLoader<AnimationClip>(
      [](Assets& assets, const std::string& path) { return AnimationClip::Load(assets, path); });
  // The system lives as long as the world whose assets call this loader.
  world.assets().SetLoader<AnimatorController>([&system](Assets& assets, const std::string& path) {
    return AnimatorController::Load(assets, path, system.behaviours());
  });
}

}  // namespace engine
