#pragma once

#include <optional>
#include <ostream>

namespace engine {
class World;
}

// A benchmark run of hours (--soak): the victory score asked for may lie far past the menu's
// range, so it is put on the match setup once the menu is left, whatever the menu set; and at
// each game hour the process's resident memory is printed as one JSON line, for scripts/soak.
class SoakRun {
 public:
  explicit SoakRun(std::optional<int> victoryScore) : _victoryScore(victoryScore) {}

  // After every frame.
  void Observe(engine::World& world, std::ostream& out);

 private:
  std::optional<int> _victoryScore;
  int _hoursReported = 0;
};
