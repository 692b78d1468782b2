#pragma once

#include "engine/input/InputSystem.h"

namespace engine {

class World;

// Registers PlayerInput and the input-actions asset loader and adds the input system. With
// options.devices the system owns SDL's event pump: add it before anything else that polls.
InputSystem& InstallInput(World& world, InputOptions options = {});

}  // namespace engine
