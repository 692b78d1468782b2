/*
 * Gathers what happened in a run from two sources and prints it as one line of JSON. Event
 * handlers record presses, clicks, jumps, ammunition, ads and state changes as they happen;
 * Observe, called after each frame, compares the world with what it saw before to find deaths,
 * walking, weapon switches and control points changing hands. Observe also attaches the handlers
 * whose sources appear only once the game has started. Print combines the totals with the world's
 * present state, and the destructor detaches the handlers from the sources that still exist.
 */
#include "app/RunSummary.h"

#include "engine/input/InputSystem.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "Source/Scripts/AdsManager.h"
#include "Source/Scripts/Game/Characters/Player/Player.h"
#include "Source/Scripts/Game/Characters/Player/PlayerWeapon.h"
#include "Source/Scripts/Game/Control Points/ControlPoint.h"
#include "Source/Scripts/Game/MatchManager.h"
#include "app/RenderStats.h"
#include "engine/ads/AdProvider.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "framework/Bootstrap.h"
#include "framework/GameConfig.h"
#include "framework/GameData.h"
#include "framework/PlayerData.h"
#include "weapons/FpsControllerVantor.h"

namespace {

// Null until the bootstrap exists and has both its state machine and its game data; until then the
// callers skip their work or report defaults.
Velmor::Bootstrap* Started(engine::World& world) {
  Velmor::Bootstrap* bootstrap = Velmor::Bootstrap::Instance(world);
  return bootstrap && bootstrap->fsm() && bootstrap->GameData() ? bootstrap : nullptr;
}

std::optional<Velmor::GameStateID> State(const Velmor::Bootstrap& bootstrap) {
  // A logic_error from the query counts as no state, so comparisons with a state simply come out
  // false.
  try {
    return bootstrap.GetCurrentGamestateID();
  } catch (const std::logic_error&) {
    return std::nullopt;
  }
}

// The ids of the unlockable items unlocked now.
std::vector<int> UnlockedItems(const Velmor::PlayerData& player) {
  std::vector<int> ids;
  for (const auto& record : player.UnlockableItemsData)
    if (record.IsUnlocked) ids.push_back(record.Id);
  return ids;
}

}  // namespace

RunSummary::RunSummary(engine::World& world)
    : _start(std::chrono::steady_clock::now()), _world(world), _combat(world) {
  if (auto* ads = world.GetSubsystem<engine::AdProvider>())
    _adShownToken = ads->onAdShown.Add([this](engine::AdFormat format) {
      ++(format == engine::AdFormat::Rewarded ? _rewardedShown : _interstitialShown);
    });
  if (auto* events = world.GetSubsystem<engine::EventSystem>()) {
    _pressToken = events->onPress.Add([this](int, engine::Component&) {
      // Judged at the press, because the click that follows may leave the menu. A press on any
      // control counts, whatever its name.
      const Velmor::Bootstrap* bootstrap = Started(_world);
      if (bootstrap && State(*bootstrap) == Velmor::GameStateID::Menu) ++_menuClicks;
    });
    _clickToken = events->onClick.Add([this](int, engine::Component& control) {
      if (control.gameObject().name() == "DeployButton") ++_deployClicks;
    });
  }
}

// The handlers capture this object, so none may stay attached once it is gone. The world is asked
// for its subsystems here and must therefore outlive the summary.
RunSummary::~RunSummary() {
  if (auto* ads = _world.GetSubsystem<engine::AdProvider>()) ads->onAdShown.Remove(_adShownToken);
  if (AdsManager* manager = _ads.get()) manager->OnReward.Remove(_rewardToken);
  if (auto* events = _world.GetSubsystem<engine::EventSystem>()) {
    events->onPress.Remove(_pressToken);
    events->onClick.Remove(_clickToken);
  }
  if (Velmor::Bootstrap* bootstrap = _bootstrap.get())
    bootstrap->StateEnterEvent.Remove(_stateToken);
  if (FpsControllerVantor* controller = _controller.get()) controller->OnJump.Remove(_jumpToken);
  if (const Velmor::Bootstrap* bootstrap = Started(_world); bootstrap && _ammoWatched)
    bootstrap->GameData()->WeaponData.OnPickedUpAmmo.Remove(_ammoToken);
}

void RunSummary::ObservePlayer(engine::World& world) {
  const Velmor::Bootstrap* bootstrap = Started(world);
  if (!bootstrap) return;
  Velmor::WeaponData& weapon = bootstrap->GameData()->WeaponData;
  // Subscribes once per run; the flag also tells the destructor whether there is a token to
  // remove.
  if (!_ammoWatched) {
    _ammoToken = weapon.OnPickedUpAmmo.Add([this](int rounds) { _ammoPickedUp += rounds; });
    _ammoWatched = true;
  }
  Character* character = bootstrap->GameData()->MatchData->Player.get();
  // Without a living player nothing is updated, so the last position and heading stay those of the
  // last frame alive.
  if (!character || !character->alive()) return;
  engine::GameObject& body = character->gameObject();
  const engine::Vector3 at = body.transform().position();
  if (_player.get() != &body) {
    // A new life: its walking starts here, with its first gun in hand.
    _player = body;
    // Starting from the new place keeps the leap from the place of death to the spawn point out of
    // the distance. The distance itself runs on across lives, while the turn starts again at 0.
    _lastPosition = at;
    _lastYaw = body.transform().eulerAngles().y;
    _yawTurned = 0;
    _gun = nullptr;
    // Jumps are counted on one controller at a time: the old one's handler goes before its token
    // is overwritten.
    if (FpsControllerVantor* old = _controller.get()) old->OnJump.Remove(_jumpToken);
    _controller = body.GetComponent<FpsControllerVantor>();
    if (FpsControllerVantor* controller = _controller.get())
      _jumpToken = controller->OnJump.Add([this] { ++_jumps; });
  }
  const engine::Vector3 step = at - _lastPosition;
  // Only x and z count, so falling or jumping straight up adds nothing.
  _distanceWalked += std::sqrt(step.x * step.x + step.z * step.z);
  _lastPosition = at;
  // Turned since the life began, right positive, across the wrap at 360.
  const float yaw = body.transform().eulerAngles().y;
  // From 350 to 10 degrees the difference is -340, which remainder brings to 20; from 10 to 350 it
  // gives -20. A turn of more than 180 degrees within one frame would read as a shorter one the
  // other way.
  _yawTurned += std::remainder(yaw - _lastYaw, 360.0f);
  _lastYaw = yaw;
  // The first gun a life draws is no switch; each other gun taken in hand is.
  const auto* soldier = dynamic_cast<const Player*>(character);
  const PlayerWeapons* guns = soldier ? soldier->weapons() : nullptr;
  engine::Component* gun = guns ? guns->currentWeapon() : nullptr;
  // Empty hands leave _gun as it was: gun A, nothing, gun A is no switch, while gun A, nothing,
  // gun B is one.
  if (gun && _gun && gun != _gun.get()) ++_weaponSwitches;
  if (gun) _gun = gun;
}

void RunSummary::ObserveAds(engine::World& world) {
  // Taken once, in the first frame the game is ready, as the baseline that Print leaves out of the
  // items unlocked in this run.
  if (!_unlockedAtStart)
    if (const Velmor::Bootstrap* bootstrap = Started(world))
      _unlockedAtStart = UnlockedItems(*bootstrap->PlayerData());
  AdsManager* manager = AdsManager::Instance(world);
  // A manager already watched is left alone, or each frame would add another handler and one
  // reward would count many times.
  if (!manager || manager == _ads.get()) return;
  if (AdsManager* old = _ads.get()) old->OnReward.Remove(_rewardToken);
  _ads = manager;
  _rewardToken = manager->OnReward.Add([this](int) { ++_rewardedPaid; });
}

void RunSummary::WatchStates(Velmor::Bootstrap& bootstrap) {
  // Runs every frame, so it must return early for a bootstrap already watched; a second handler
  // would list each state twice.
  if (_bootstrap.get() == &bootstrap) return;
  _bootstrap = &bootstrap;
  // The first state was entered at start-up, before there was anything to listen to.
  if (const auto state = State(bootstrap)) OnStateEnter(*state);
  _stateToken = bootstrap.StateEnterEvent.Add([this](Velmor::GameStateID id) { OnStateEnter(id); });
}

void RunSummary::OnStateEnter(Velmor::GameStateID id) {
  _states.emplace_back(Velmor::ToString(id));
  // Only Win and Lose set a result and copy the score; a later match's result replaces an earlier
  // one.
  if (id != Velmor::GameStateID::Win && id != Velmor::GameStateID::Lose) return;
  _result = _states.back();
  const Velmor::Bootstrap* bootstrap = _bootstrap.get();
  if (!bootstrap || !bootstrap->GameData()) return;
  const Velmor::MatchData& match = *bootstrap->GameData()->MatchData;
  _finalScore = {match.BlueTeamKills(), match.RedTeamKills(), match.BlueControlPoints.size(),
                 match.RedControlPoints.size(), match.WhiteControlPoints.size()};
}

void RunSummary::Observe(engine::World& world) {
  Velmor::Bootstrap* bootstrap = Started(world);
  if (!bootstrap) return;
  WatchStates(*bootstrap);
  ObservePlayer(world);
  ObserveAds(world);
  _combat.Observe();
  const Velmor::MatchData& match = *bootstrap->GameData()->MatchData;
  // Taken once, from the first match seen started; later matches in the run leave these counts
  // alone.
  if (match.MatchStarted && !_matchSeen) {
    _matchSeen = true;
    _blueBotsAtStart = static_cast<int>(match.BlueBots.size());
    _redBotsAtStart = static_cast<int>(match.RedBots.size());
  }
  // Overwritten each frame, not added up; while there is no manager the last number stays.
  if (const MatchManager* manager = MatchManager::Instance(world))
    _bulletsFired = manager->bulletsPool().bulletsFired();
  const auto state = State(*bootstrap);
  const bool inGame = state == Velmor::GameStateID::Game;
  // A death is Game in the frame before and Spawning now. Spawning reached from the menu is not
  // counted, as _inGame was false.
  if (_inGame && state == Velmor::GameStateID::Spawning) ++_playerDeaths;
  _inGame = inGame;

  // Another match record brings other points. Forgetting the old ones means the new points' first
  // owners are not taken for changes.
  if (_match != &match) {
    _match = &match;
    _points.clear();
    _owners.clear();
  }
  // Five points at most: a scan of the match's lists each frame is cheap.
  const auto scan = [&](const auto& list, int owner) {
    for (const auto& ref : list) {
      const ControlPoint* point = ref.get();
      if (!point) continue;
      std::size_t i = 0;
      // _points and _owners run in parallel: index i is the same point in both. The search ends at
      // the size when the point is new.
      while (i < _points.size() && _points[i] != point)
        ++i;
      if (i == _points.size()) {
        _points.push_back(point);
        _owners.push_back(owner);
      } else if (_owners[i] != owner) {
        // A point first seen under 0 and later found in the blue list gets owner 1 and adds one
        // change; staying blue adds none.
        _owners[i] = owner;
        ++_ownerChanges;
      }
    }
  };
  scan(match.BlueControlPoints, 1);
  scan(match.RedControlPoints, 2);
  scan(match.WhiteControlPoints, 0);
}

void RunSummary::Print(engine::World& world, long frames, std::uint64_t seed,
                       const RenderStats* render, std::ostream& out) const {
  nlohmann::ordered_json j;
  const Velmor::Bootstrap* bootstrap = Started(world);
  std::string result = _result.value_or("None");
  j["result"] = result;
  j["map"] = bootstrap ? bootstrap->GameData()->MapId : 0;
  j["seed"] = seed;
  j["gameSeconds"] = world.time().time;
  j["frames"] = frames;
  j["wallSeconds"] =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  j["cpuSeconds"] = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  if (bootstrap && bootstrap->PlayerData()) {
    const Velmor::LoadLevelSettings& s = bootstrap->PlayerData()->LoadLevelSettings;
    j["settings"] = {{"assaultMode", s.assaultMode},       {"noVehicles", s.noVehicles},
                     {"victoryScore", s.victoryScore},     {"botsCount", s.botsCount},
                     {"botTeamBalance", s.botTeamBalance}, {"spawnTime", s.spawnTime}};
  } else {
    j["settings"] = nullptr;
  }
  j["blueBotsAtStart"] = _blueBotsAtStart;
  j["redBotsAtStart"] = _redBotsAtStart;
  // After a result the menu holds a fresh record: the score is the one the match ended with.
  FinalScore score = _finalScore;
  // Without a result, as when a run stops in mid-match, the score is read as it stands now.
  if (!_result && bootstrap) {
    const Velmor::MatchData& match = *bootstrap->GameData()->MatchData;
    score = {match.BlueTeamKills(), match.RedTeamKills(), match.BlueControlPoints.size(),
             match.RedControlPoints.size(), match.WhiteControlPoints.size()};
  }
  j["blueTeamKills"] = score.blueTeamKills;
  j["redTeamKills"] = score.redTeamKills;
  j["controlPoints"] = {{"blue", score.blue}, {"red", score.red}, {"white", score.white}};
  j["ownerChanges"] = _ownerChanges;
  j["playerDeaths"] = _playerDeaths;
  j["bulletsFired"] = _bulletsFired;
  j["peakRssMb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  const Velmor::WeaponData* weapon = bootstrap ? &bootstrap->GameData()->WeaponData : nullptr;
  j["player"] = {{"distanceWalked", _distanceWalked},
                 {"jumps", _jumps},
                 {"weaponSwitches", _weaponSwitches},
                 {"ammoPickedUp", _ammoPickedUp},
                 {"position", {_lastPosition.x, _lastPosition.y, _lastPosition.z}},
                 {"slot", weapon ? weapon->CurrentWeaponId : 0},
                 {"yaw", _lastYaw},
                 {"yawTurned", _yawTurned}};
  const auto* input = world.GetSubsystem<engine::InputSystem>();
  j["touches"] = input ? input->fingerDowns() : 0;
  j["menuClicks"] = _menuClicks;
  j["states"] = _states;
  j["deployClicks"] = _deployClicks;
  // Unlocked in this run: by rewards (a weapon free from the start has none) and not before.
  std::vector<int> unlocked;
  std::vector<int> unlockedWeapons;
  if (bootstrap && bootstrap->PlayerData()) {
    const Velmor::PlayerData& player = *bootstrap->PlayerData();
    // With no baseline the list is empty, and each unlocked item with a RewardsCount above 0
    // counts as new. With item 3 in the baseline and such items 3 and 7 unlocked now, only 7 is
    // reported.
    const std::vector<int> before = _unlockedAtStart.value_or(std::vector<int>{});
    for (const auto& record : player.UnlockableItemsData)
      if (record.IsUnlocked && record.RewardsCount > 0 &&
          std::find(before.begin(), before.end(), record.Id) == before.end())
        unlocked.push_back(record.Id);
    // Every weapon a player may choose now, whenever it was unlocked.
    const std::vector<int> items = UnlockedItems(player);
    if (const auto& config = bootstrap->config)
      for (const auto* table : {&config->FirstWeapon, &config->SecondWeapon, &config->ThirdWeapon,
                                &config->ThrowWeapon})
        for (const Velmor::WeaponInfo& row : *table)
          if (row.RewardsToUnlock == 0 ||
              std::find(items.begin(), items.end(), row.Id) != items.end())
            unlockedWeapons.push_back(row.Id);
  }
  j["ads"] = {{"available", AdsManager::zephranSettings(world).IsAdsAvailable},
              {"rewardedShown", _rewardedShown},
              {"rewardedPaid", _rewardedPaid},
              {"interstitialShown", _interstitialShown},
              {"unlocked", unlocked}};
  j["unlockedWeapons"] = unlockedWeapons;
  _combat.Write(j);
  j["render"] = render ? render->Summary() : nullptr;
  // Called without an indent, dump writes no line breaks, which keeps the summary on one line.
  out << j.dump() << '\n';
}
