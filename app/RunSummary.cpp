#include "app/RunSummary.h"

#include <sys/resource.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "Source/Scripts/Game/Control Points/ControlPoint.h"
#include "Source/Scripts/Game/MatchManager.h"
#include "app/RenderStats.h"
#include "engine/scene/World.h"
#include "framework/Bootstrap.h"
#include "framework/GameData.h"
#include "framework/PlayerData.h"

namespace {

Velmor::Bootstrap* Started(engine::World& world) {
  Velmor::Bootstrap* bootstrap = Velmor::Bootstrap::Instance(world);
  return bootstrap && bootstrap->fsm() && bootstrap->GameData() ? bootstrap : nullptr;
}

std::optional<Velmor::GameStateID> State(const Velmor::Bootstrap& bootstrap) {
  try {
    return bootstrap.GetCurrentGamestateID();
  } catch (const std::logic_error&) {
    return std::nullopt;
  }
}

}  // namespace

RunSummary::RunSummary() : _start(std::chrono::steady_clock::now()) {}

void RunSummary::Observe(engine::World& world) {
  Velmor::Bootstrap* bootstrap = Started(world);
  if (!bootstrap) return;
  const Velmor::MatchData& match = *bootstrap->GameData()->MatchData;
  if (match.MatchStarted && !_matchSeen) {
    _matchSeen = true;
    _blueBotsAtStart = static_cast<int>(match.BlueBots.size());
    _redBotsAtStart = static_cast<int>(match.RedBots.size());
  }
  if (const MatchManager* manager = MatchManager::Instance(world))
    _bulletsFired = manager->bulletsPool().bulletsFired();
  const auto state = State(*bootstrap);
  const bool inGame = state == Velmor::GameStateID::Game;
  if (_inGame && state == Velmor::GameStateID::Spawning) ++_playerDeaths;
  _inGame = inGame;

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
      while (i < _points.size() && _points[i] != point)
        ++i;
      if (i == _points.size()) {
        _points.push_back(point);
        _owners.push_back(owner);
      } else if (_owners[i] != owner) {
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
  std::string result = "None";
  if (bootstrap) {
    const auto state = State(*bootstrap);
    if (state == Velmor::GameStateID::Win) result = "Win";
    if (state == Velmor::GameStateID::Lose) result = "Lose";
  }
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
  const Velmor::MatchData* match = bootstrap ? bootstrap->GameData()->MatchData.get() : nullptr;
  j["blueTeamKills"] = match ? match->BlueTeamKills() : 0;
  j["redTeamKills"] = match ? match->RedTeamKills() : 0;
  j["controlPoints"] = {{"blue", match ? match->BlueControlPoints.size() : 0},
                        {"red", match ? match->RedControlPoints.size() : 0},
                        {"white", match ? match->WhiteControlPoints.size() : 0}};
  j["ownerChanges"] = _ownerChanges;
  j["playerDeaths"] = _playerDeaths;
  j["bulletsFired"] = _bulletsFired;
  j["peakRssMb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  j["render"] = render ? render->Summary() : nullptr;
  out << j.dump() << '\n';
}
