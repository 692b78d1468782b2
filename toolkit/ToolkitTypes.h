#pragma once

namespace engine {
class World;
}

namespace OrvessaStudio {

// Registers the toolkit's component classes and its settings asset's loader.
void RegisterToolkitTypes(engine::World& world);

}  // namespace OrvessaStudio
