#pragma once

namespace engine {
class World;
}

// Registers the match flow's classes (scene loader, cursor and focus handling, the match
// manager, the player's soldier and fallen body, the spawn authoring tool) with a World; call
// once, after the framework types.
void RegisterMatchTypes(engine::World& world);
