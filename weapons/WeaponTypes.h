#pragma once

namespace engine {
class World;
}

// The player's gun controllers, grenades, projectiles, explosions and explosive props, and the
// animation states' sound behaviour, registered with the world for its scene and prefab files.
void RegisterWeaponTypes(engine::World& world);
