#pragma once

namespace engine {
class World;
}

// Registers the battlefield's component classes (soldiers, hit zones, control points, flags,
// bullets) with a World; call once, after the engine modules and the framework types.
void RegisterBattlefieldTypes(engine::World& world);
