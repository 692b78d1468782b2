/*
 * Counts combat events by subscribing to the game's own objects and writes the totals into a JSON
 * summary. Observe runs repeatedly and attaches handlers to guns, a match manager and red bots it
 * is not yet watching; the handlers then raise the counters between calls. The tokens kept with
 * each subscription let the destructor detach handlers that point back into this object.
 */
#include "app/CombatTally.h"

#include <algorithm>
#include <string>

#include "Source/Scripts/Game/Characters/BodyPart.h"
#include "Source/Scripts/Game/Characters/Bot/Bot.h"
#include "Source/Scripts/Game/Characters/Player/Player.h"
#include "Source/Scripts/Game/Characters/Player/PlayerWeapon.h"
#include "Source/Scripts/Game/Characters/Player/PlayerWeapons.h"
#include "Source/Scripts/Game/MatchManager.h"
#include "engine/scene/World.h"
#include "framework/Bootstrap.h"
#include "framework/GameData.h"
#include "framework/MatchData.h"

namespace {
// A gun's place among the capacities is its id less the first id.
constexpr int kFirstGunId = 11;
}  // namespace

CombatTally::CombatTally(engine::World& world) : _world(world) {}

// Handlers capture this object or its Watched records, so they are removed from whatever still
// exists before the members go.
CombatTally::~CombatTally() {
  ForgetGuns();
  if (MatchManager* manager = _manager.get()) {
    manager->OnExplosion.Remove(_explosionToken);
    manager->OnPropExploded.Remove(_propToken);
  }
  for (auto& watched : _redBots)
    Forget(*watched);
}

// The Watch methods use the bootstrap and its game data without checking them again, so this test
// has to come first.
void CombatTally::Observe() {
  const Velmor::Bootstrap* bootstrap = Velmor::Bootstrap::Instance(_world);
  if (!bootstrap || !bootstrap->GameData()) return;
  WatchGuns();
  WatchManager();
  WatchRedBots();
}

void CombatTally::ForgetGuns() {
  for (Gun& gun : _guns)
    if (PlayerWeapon* weapon = gun.weapon.get()) {
      weapon->OnShot.Remove(gun.shot);
      weapon->OnGrenadeThrown.Remove(gun.grenade);
    }
  _guns.clear();
}

void CombatTally::WatchGuns() {
  const Velmor::MatchData& match = *Velmor::Bootstrap::Instance(_world)->GameData()->MatchData;
  const auto* player = dynamic_cast<const Player*>(match.Player.get());
  const PlayerWeapons* holder = player ? player->weapons() : nullptr;
  // The holder makes its guns at its first frame: a life is watched once they exist.
  if (!holder || !holder->weapon(0) || &player->gameObject() == _life.get()) return;
  // The previous body's guns are released before the new ones are added, while the counters carry
  // on across lives.
  ForgetGuns();
  _life = player->gameObject();
  for (int slot = 0; slot < PlayerWeapons::kSlots; ++slot) {
    PlayerWeapon* weapon = holder->weapon(slot);
    if (!weapon) continue;
    // Captured by value below, so each handler keeps its own gun's id: a weaponId of 0 is counted
    // under 11, 1 under 12.
    const int id = weapon->weaponId() + kFirstGunId;
    Gun gun;
    gun.weapon = weapon;
    gun.shot = weapon->OnShot.Add([this, id] {
      ++_playerShots;
      ++_shotsByWeapon[id];
    });
    gun.grenade = weapon->OnGrenadeThrown.Add([this] { ++_grenadesThrown; });
    _guns.push_back(gun);
  }
}

void CombatTally::WatchManager() {
  MatchManager* manager = MatchManager::Instance(_world);
  // Staying with the same manager returns here; subscribing again would count each explosion
  // twice.
  if (!manager || manager == _manager.get()) return;
  _manager = manager;
  _explosionToken = manager->OnExplosion.Add([this](Character*) { ++_explosions; });
  _propToken = manager->OnPropExploded.Add([this](Character*) { ++_propsExploded; });
}

void CombatTally::Forget(Watched& watched) {
  if (Character* bot = watched.bot.get()) bot->onHealthChanged.Remove(watched.healthToken);
  for (auto& [part, token] : watched.parts)
    if (BodyPart* p = part.get()) p->OnHit.Remove(token);
}

void CombatTally::WatchRedBots() {
  // Records whose bot reference has become empty are dropped. A bot that is dead but still
  // referenced keeps its record.
  std::erase_if(_redBots, [](const std::unique_ptr<Watched>& w) { return !w->bot; });
  const Velmor::MatchData& match = *Velmor::Bootstrap::Instance(_world)->GameData()->MatchData;
  for (const auto& ref : match.RedBots) {
    Bot* bot = ref.get();
    if (!bot || !bot->alive()) continue;
    const auto known = [bot](const std::unique_ptr<Watched>& w) { return w->bot.get() == bot; };
    if (std::any_of(_redBots.begin(), _redBots.end(), known)) continue;
    auto watched = std::make_unique<Watched>();
    // The handlers below hold this raw pointer. It stays valid when the vector grows, because only
    // the unique_ptr moves and not the record it owns.
    Watched* w = watched.get();
    w->bot = static_cast<Character*>(bot);
    w->health = bot->health();
    // The bot's own handlers run first: by the time the hit reaches us, a fatal one has set the
    // health to 0 from above it.
    w->healthToken = bot->onHealthChanged.Add([w](int health) {
      // A change from 30 to 0 marks a death; a further report of 0 compares 0 with 0 and clears
      // the mark.
      w->justDied = w->health > 0 && health == 0;
      w->health = health;
    });
    std::vector<BodyPart*> parts;
    bot->gameObject().GetComponentsInChildren(parts, true);
    for (BodyPart* part : parts) {
      const engine::EventToken token =
          part->OnHit.Add([this, w](Character* shooter, int, engine::Vector3) {
            if (!w->justDied) return;
            // Cleared whoever fired, so one death is credited at most once and a later hit on the
            // body cannot claim it.
            w->justDied = false;
            if (shooter && shooter->characterType == BodyPart::CharacterType::Player)
              ++_playerKills;
          });
      w->parts.emplace_back(part, token);
    }
    _redBots.push_back(std::move(watched));
  }
}

void CombatTally::Write(nlohmann::ordered_json& summary) const {
  summary["playerKills"] = _playerKills;
  summary["playerShots"] = _playerShots;
  summary["grenadesThrown"] = _grenadesThrown;
  summary["explosions"] = _explosions;
  summary["propsExploded"] = _propsExploded;
  // Starting from an explicit object gives {} rather than null when no shot was fired. The map
  // yields ids in ascending order, and ordered_json keeps that order.
  nlohmann::ordered_json byWeapon = nlohmann::ordered_json::object();
  for (const auto& [id, shots] : _shotsByWeapon)
    byWeapon[std::to_string(id)] = shots;
  summary["shotsByWeapon"] = byWeapon;
}
