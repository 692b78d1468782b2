#pragma once

namespace engine {

class World;

// Registers the Animator component, adds the animation system and the loaders of animator
// controllers and clips. Game code registers its state behaviour classes afterwards:
//   world.GetSubsystem<AnimationSystem>()->behaviours().Register<PlaySoundScript>();
void InstallAnimation(World& world);

}  // namespace engine
