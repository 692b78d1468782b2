#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/AutoplayFighter.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshPath.h"
#include "engine/scene/Ref.h"
#include "framework/GameStateID.h"

namespace engine {
class World;
}
class ControlPoint;
class HolvaneInputs;
class UiClicker;
struct CommandLine;

// The playtester: plays a match unattended through the paths a person uses. In the menu it sets
// the match-setup controls from the command line and presses the map's button; on the spawning
// screen it taps the blue point nearest the fight on the spawn map and presses deploy, once the
// countdown after a death lets it; on the battlefield it walks the player through the input
// state (turn, walk, sprint, jump) along a navigation path to the nearest control point blue does
// not hold, waits in the zone until the point is blue and moves on, and fights the red soldiers
// it sees on the way (AutoplayFighter). After the result screen has taken it back to the menu,
// it is done. It reads only what a person could see (the screen's controls, the view, the map's
// points and owners) and never moves anything itself.
class Autoplay {
 public:
  Autoplay(engine::World& world, const CommandLine& options, UiClicker& clicker);

  // After every frame.
  void Tick();
  bool finished() const { return _finished; }
  int deploys() const { return _deploys; }

 private:
  struct Walk {
    engine::Ref<ControlPoint> target;
    engine::NavMeshPath path;
    std::size_t corner = 0;
    double repathAt = 0;
    engine::Vector3 lastPosition;
    double stuckSince = -1;
    int jumpFrames = 0;
  };

  // One press on the menu: a slider set where it is pressed, a toggle or a map button.
  struct MenuStep {
    enum class Kind { Slider, Toggle, Button } kind;
    std::string name;
    float value = 0;
    std::string flag;  // the command-line flag it comes from, for messages
  };

  void InMenu();
  void PlanMenu();
  void InSpawning();
  // The blue point to deploy at.
  ControlPoint* ChooseSpawn() const;
  void InGame();
  // Presses a slider where it takes `value` (the release follows at the next frame).
  void PressSlider(const MenuStep& step);
  void CheckSlider(const MenuStep& step);
  // The nearest control point blue does not hold, from where the player stands.
  ControlPoint* ChooseTarget(const engine::Vector3& from) const;
  void Steer(HolvaneInputs& input, const engine::Vector3& at, const engine::Vector3& goal,
             bool sprint);
  // Seconds of unscaled time since the current state was entered.
  double InState() const;

  engine::World& _world;
  const CommandLine& _options;
  UiClicker& _clicker;
  std::optional<Velmor::GameStateID> _lastState;
  double _stateSince = 0;
  bool _mapRequested = false;
  std::vector<MenuStep> _menu;
  std::size_t _menuNext = 0;
  bool _menuPlanned = false;
  bool _deployedThisVisit = false;
  bool _spawnChosen = false;
  bool _resultSeen = false;
  bool _finished = false;
  int _deploys = 0;
  Walk _walk;
  AutoplayFighter _fighter;
};
