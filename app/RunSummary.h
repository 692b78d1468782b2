#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/CombatTally.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "framework/GameStateID.h"

namespace engine {
class Component;
class GameObject;
class World;
}  // namespace engine
namespace Velmor {
class Bootstrap;
}
class AdsManager;
class ControlPoint;
class FpsControllerVantor;
class RenderStats;

// What a run did, printed as one JSON line at exit: the result, the match setup, the score,
// the game states in the order they were entered and what it cost.
class RunSummary {
 public:
  explicit RunSummary(engine::World& world);
  ~RunSummary();
  RunSummary(const RunSummary&) = delete;
  RunSummary& operator=(const RunSummary&) = delete;

  // After every frame: watches the match for its start, owner changes and deaths.
  void Observe(engine::World& world);
  // `render` is null in runs that draw nothing (headless): they report no render figures.
  void Print(engine::World& world, long frames, std::uint64_t seed, const RenderStats* render,
             std::ostream& out) const;

 private:
  std::chrono::steady_clock::time_point _start;
  bool _matchSeen = false;
  int _blueBotsAtStart = 0;
  int _redBotsAtStart = 0;
  int _ownerChanges = 0;
  int _playerDeaths = 0;
  long _bulletsFired = 0;
  bool _inGame = false;
  const void* _match = nullptr;
  std::vector<int> _owners;  // per control point of the match, by discovery order
  std::vector<const ControlPoint*> _points;

  // The score as the match ended, kept for the summary once the menu has a fresh record.
  struct FinalScore {
    int blueTeamKills = 0;
    int redTeamKills = 0;
    std::size_t blue = 0, red = 0, white = 0;  // control points held
  };

  // What the player did.
  void ObservePlayer(engine::World& world);
  // The advertisements shown and paid, and which weapons were unlocked before the run.
  void ObserveAds(engine::World& world);
  void WatchStates(Velmor::Bootstrap& bootstrap);
  void OnStateEnter(Velmor::GameStateID id);
  engine::World& _world;
  int _menuClicks = 0;
  engine::EventToken _pressToken;
  int _deployClicks = 0;
  engine::EventToken _clickToken;
  engine::Ref<Velmor::Bootstrap> _bootstrap;  // whose states are watched
  engine::EventToken _stateToken;
  std::vector<std::string> _states;
  std::optional<std::string> _result;
  FinalScore _finalScore;
  bool _ammoWatched = false;
  engine::EventToken _ammoToken;
  long _ammoPickedUp = 0;
  engine::Ref<engine::GameObject> _player;  // the body last seen alive
  engine::Vector3 _lastPosition;
  float _lastYaw = 0;    // the body's heading, degrees
  float _yawTurned = 0;  // turned this life, right positive
  double _distanceWalked = 0;
  engine::Ref<FpsControllerVantor> _controller;
  engine::EventToken _jumpToken;
  int _jumps = 0;
  engine::Ref<engine::Component> _gun;  // the gun in hand
  int _weaponSwitches = 0;
  engine::EventToken _adShownToken;
  int _rewardedShown = 0;
  int _interstitialShown = 0;
  engine::Ref<AdsManager> _ads;  // whose rewards are counted
  engine::EventToken _rewardToken;
  int _rewardedPaid = 0;
  std::optional<std::vector<int>> _unlockedAtStart;
  CombatTally _combat;
};
