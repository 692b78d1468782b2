/*
 * Observe overwrites the victory score while a match setup exists outside the menu, then prints at
 * most one JSON line when game time reaches the next hour mark.
 */
#include "app/SoakRun.h"

#include <unistd.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/scene/World.h"
#include "framework/Bootstrap.h"
#include "framework/PlayerData.h"

namespace {

constexpr double kSecondsPerHour = 3600;

// The second figure in statm counts resident pages, hence the page size; if nothing can be read it
// stays 0.
double ResidentMegabytes() {
  long pages = 0;
  long resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
         (1024.0 * 1024.0);
}

}  // namespace

void SoakRun::Observe(engine::World& world, std::ostream& out) {
  if (_victoryScore)
    if (Velmor::Bootstrap* bootstrap = Velmor::Bootstrap::Instance(world))
      if (bootstrap->PlayerData() && !bootstrap->IsCurrentGamestate(Velmor::GameStateID::Menu))
        bootstrap->PlayerData()->LoadLevelSettings.victoryScore = *_victoryScore;
  // The first mark is 3600 s, the next 7200 s.
  if (world.time().time < kSecondsPerHour * (_hoursReported + 1)) return;
  ++_hoursReported;
  out << nlohmann::json{{"gameHours", _hoursReported}, {"rssMb", ResidentMegabytes()}}.dump()
      << std::endl;
}
