/*
 * Makes a world able to play sound by registering the component types and the clip loader before
 * adding the system, whose reference goes back to the caller.
 */
#include "engine/audio/AudioModule.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"

namespace engine {

AudioSystem& InstallAudio(World& world, AudioOptions options) {
  world.types().Register<AudioSource>();
  world.types().Register<AudioListener>();
  world.assets().SetLoader<AudioClip>([](Assets& assets, const std::string& path) {
    return std::make_shared<AudioClip>(AudioClip::Load(assets.Resolve(path)));
  });
  return world.AddSubsystem<AudioSystem>(world, options);
}

}  // namespace engine
