#pragma once

#include <memory>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Reflect.h"

class Bot;
class Character;
class ControlPoint;

namespace engine {
class Transform;
class World;
}  // namespace engine

// One team's bots: the first ones on the spawn spots of the team's first control point, a
// replacement for every death after the respawn time at a point the team holds, and the
// per-frame tick of every living bot. A plain record held by the match manager.
class BotSpawner {
 public:
  FLAGFALL_REFLECT(BotSpawner, void, _prefab, _isBlue)

  BotSpawner() = default;
  // A copy (a copied match manager) has bots of its own: none yet.
  BotSpawner(const BotSpawner& other) : _prefab(other._prefab), _isBlue(other._isBlue) {}
  BotSpawner& operator=(const BotSpawner& other);

  void SpawnBots(engine::World& world);
  void InitializeBots();
  void Update();
  void StopBots();

  bool isBlue() const { return _isBlue; }
  void SetPrefab(engine::AssetRef<engine::Prefab> prefab) { _prefab = std::move(prefab); }
  void SetIsBlue(bool isBlue) { _isBlue = isBlue; }

 private:
  void OnBotDied(Character& character);
  engine::Task SpawnBot(engine::World& world, std::weak_ptr<const bool> spawner);
  Bot& Create(engine::World& world, const engine::Transform& spot);
  std::vector<engine::Ref<Bot>>& Bots(engine::World& world) const;

  engine::AssetRef<engine::Prefab> _prefab;
  bool _isBlue = false;
  engine::World* _world = nullptr;
  // Respawns in flight check this before they touch the spawner: the match may be gone.
  std::shared_ptr<const bool> _life = std::make_shared<const bool>(true);
};
