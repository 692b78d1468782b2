#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/AutoplayFighter.h"
#include "app/TouchPlayer.h"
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
// screen, once a match, it opens the weapon lists (the second kind first) until one shows a
// locked weapon, watches rewarded advertisements until that one unlocks and chooses it; then it
// taps the blue point nearest the fight on the spawn map and presses deploy, once the
// countdown after a death lets it; an advertisement on screen it watches to its end and
// closes; on the battlefield it walks the player through the input
// state (turn, walk, sprint, jump) along a navigation path to the nearest control point blue does
// not hold, waits in the zone until the point is blue and moves on, and fights the red soldiers
// it sees on the way (AutoplayFighter). With --touch it does all of that through the
// on-screen controls (TouchPlayer) and taps the screens' buttons with a finger. After the result
// screen has taken it back to the menu, it is done. It reads only what a person could see (the
// screen's controls, the view, the map's points and owners) and never moves anything itself.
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

  // Before the first deploy of a match: look through the kinds' lists for a locked weapon,
  // watch advertisements for it, choose it.
  struct Unlock {
    enum class Step {
      OpenKind,
      ReadList,
      Watch,
      WaitForReward,
      Choose,
      Done
    } step = Step::OpenKind;
    std::size_t kind = 0;    // into the order the lists are looked at
    std::string chosenName;  // the kind's weapon before the list was opened
    std::string entry;       // the locked weapon's entry
    std::string progress;    // its unlock button's count when last pressed
    double since = 0;
    int unanswered = 0;  // presses no reward followed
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
  // The unlocking of one weapon before the first deploy of a match; true while it goes on.
  bool Unlocking();
  // An advertisement placeholder on screen: watched until it pays, then closed. True while one
  // is up, so nothing else is pressed behind it.
  bool WatchAdvertisement();
  // The shown entry of a weapon list that names that weapon, or empty.
  std::string ShownEntry(const std::string& weaponName) const;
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
  Unlock _unlock;
  bool _finished = false;
  int _deploys = 0;
  Walk _walk;
  AutoplayFighter _fighter;
  // With --touch: its hands on the on-screen controls, and the input state it writes.
  std::optional<TouchPlayer> _touch;
};
