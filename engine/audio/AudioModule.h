#pragma once

#include "engine/audio/AudioSystem.h"

namespace engine {

class World;

// Registers AudioSource and AudioListener and the loader of sound assets (.wav, .ogg) and
// adds the audio system.
AudioSystem& InstallAudio(World& world, AudioOptions options = {});

}  // namespace engine
