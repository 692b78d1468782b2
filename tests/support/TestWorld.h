/*
 * Wraps an engine world with fixed options and seed, so that tests can build it, rebuild it on the
 * same folders with Reset and step it frame by frame.
 */
#pragma once

#include <memory>

#include "engine/scene/World.h"
#include "support/TempDir.h"

// A headless world over a temporary assets folder and data folder.
struct TestWorld {
  TempDir assets;
  TempDir data;
  std::unique_ptr<engine::World> world;

  TestWorld() { Reset(); }

  void Reset() {
    // The old world closes before a new one opens on the same two folders.
    world.reset();
    engine::World::Options options;
    options.assetsDir = assets.path();
    options.dataDir = data.path();
    options.seed = 7;
    options.consoleLog = false;
    world = std::make_unique<engine::World>(options);
  }

  engine::World& operator*() { return *world; }
  engine::World* operator->() { return world.get(); }

  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i)
      world->Frame(dt);
  }
};
