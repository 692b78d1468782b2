/*
 * Connects input to a world; the asset loader passes the resolved path to the parser as well as
 * the JSON, so load errors name the actual file.
 */
#include "engine/input/InputModule.h"

#include "engine/input/PlayerInput.h"
#include "engine/scene/World.h"

namespace engine {

InputSystem& InstallInput(World& world, InputOptions options) {
  world.types().Register<PlayerInput>();
  world.assets().SetLoader<InputActionAsset>([](Assets& assets, const std::string& path) {
    return std::make_shared<InputActionAsset>(
        InputActionAsset::Parse(assets.ReadJson(path), assets.Resolve(path).string()));
  });
  return world.AddSubsystem<InputSystem>(world, options);
}

}  // namespace engine
