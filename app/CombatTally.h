#pragma once

#include <map>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine
class BodyPart;
class Character;
class MatchManager;
class PlayerWeapon;

// What the player's fighting did, for the run's summary: shots per gun, grenades thrown, blasts
// and explosive props of the match, and the red soldiers whose fatal hit was the player's (a
// bullet, a grenade, a projectile or a prop the player set off). It listens to the guns of each
// life, to the map's match manager and to the hit zones of the red bots as they appear.
class CombatTally {
 public:
  explicit CombatTally(engine::World& world);
  ~CombatTally();
  CombatTally(const CombatTally&) = delete;
  CombatTally& operator=(const CombatTally&) = delete;

  // After every frame.
  void Observe();
  // Adds the fields to the summary's top level.
  void Write(nlohmann::ordered_json& summary) const;

 private:
  struct Gun {
    engine::Ref<PlayerWeapon> weapon;
    engine::EventToken shot;
    engine::EventToken grenade;
  };
  // A red bot, its last health and whether its last health change was its death, which the
  // hit that follows at once in the same call is the cause of.
  struct Watched {
    engine::Ref<Character> bot;
    int health = 0;
    bool justDied = false;
    engine::EventToken healthToken;
    std::vector<std::pair<engine::Ref<BodyPart>, engine::EventToken>> parts;
  };

  void WatchGuns();
  void WatchManager();
  void WatchRedBots();
  void Forget(Watched& watched);
  void ForgetGuns();

  engine::World& _world;
  std::vector<Gun> _guns;
  engine::Ref<engine::GameObject> _life;  // the player body whose guns are watched
  engine::Ref<MatchManager> _manager;
  engine::EventToken _explosionToken;
  engine::EventToken _propToken;
  std::vector<std::unique_ptr<Watched>> _redBots;

  long _playerShots = 0;
  std::map<int, long> _shotsByWeapon;  // by gun id
  int _grenadesThrown = 0;
  int _explosions = 0;
  int _propsExploded = 0;
  int _playerKills = 0;
};
