#pragma once

namespace engine {
class World;
}

namespace Velmor {

// Registers the framework's component classes, its settings loaders and its registries with
// a World; call once before loading the boot scene.
void RegisterFrameworkTypes(engine::World& world);

}  // namespace Velmor
