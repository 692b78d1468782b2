#pragma once

#include <cstdint>
#include <memory>

#include "engine/scene/World.h"
#include "support/TempDir.h"

// A headless world over the game's own assets, with a data folder of its own.
struct GameAssetsWorld {
  TempDir data;
  std::unique_ptr<engine::World> world;

  explicit GameAssetsWorld(std::uint64_t seed = 1) {
    engine::World::Options options;
    options.assetsDir = FLAGFALL_ASSETS_DIR;
    options.dataDir = data.path();
    options.consoleLog = false;
    options.seed = seed;
    world = std::make_unique<engine::World>(options);
  }

  engine::World& operator*() { return *world; }
  engine::World* operator->() { return world.get(); }
};
