#pragma once

namespace engine {

class World;

// Registers the UI component classes, the sprite and font loaders, and adds the UiSystem
// and the EventSystem to the world.
void InstallUi(World& world);

}  // namespace engine
