#pragma once

namespace engine {
class World;
}

// Registers the match flow's classes (scene loader, cursor and focus handling, the match
// manager, the player's soldier and fallen body, the spawn authoring tool) with a World; call
// once, after the framework types.
void RegisterMatchTypes(engine::World& world);

// Adds the match services to a booted framework root (before its first frame): the scene
// loader to the menu state, the cursor system to the game state, the focus handler to the
// root. Does nothing for a part that is already there or a root that is missing.
void AddMatchServices(engine::World& world);
