/*
 * Holds the scene objects that the settings act on, along with the state of one subscription.
 * _game is set exactly while the handler is registered, which is what subscribed() reports.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Reflect.h"
#include "engine/terrain/Terrain.h"

namespace Velmor {
class GameData;
}
namespace engine {
class World;
}

// A map's graphics-settings hook: while subscribed, every applied change of the user's
// settings reaches the renderer, the terrain and the optional scenery at once.
class Optimization {
 public:
  FLAGFALL_REFLECT(Optimization, void, _terrain, _environment)

  Optimization() = default;
  // The handler is registered under this object's address, so a copy takes only the scene
  // references and starts unsubscribed.
  Optimization(const Optimization& other)
      : _terrain(other._terrain), _environment(other._environment) {}
  // The target keeps its own subscription, if it has one; the new objects are used from the next
  // settings change.
  Optimization& operator=(const Optimization& other) {
    _terrain = other._terrain;
    _environment = other._environment;
    return *this;
  }
  ~Optimization() { Unsubscribe(); }

  void Subscribe(engine::World& world, std::shared_ptr<Velmor::GameData> game);
  void Unsubscribe();
  void OnSettingsChanged();
  bool subscribed() const { return _game != nullptr; }

  std::vector<engine::Ref<engine::GameObject>>& environment() { return _environment; }
  void SetTerrain(engine::Terrain& terrain) { _terrain = terrain; }

 private:
  engine::Ref<engine::Terrain> _terrain;
  std::vector<engine::Ref<engine::GameObject>> _environment;
  engine::World* _world = nullptr;
  std::shared_ptr<Velmor::GameData> _game;
};
