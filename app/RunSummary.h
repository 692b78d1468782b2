#pragma once

#include <chrono>
#include <cstdint>
#include <ostream>
#include <vector>

namespace engine {
class World;
}
class ControlPoint;
class RenderStats;

// What a run did, printed as one JSON line at exit: the result, the match setup, the score
// and what it cost.
class RunSummary {
 public:
  RunSummary();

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
};
