#pragma once

#include <optional>

#include "framework/GameStateID.h"

namespace engine {
class World;
}
struct CommandLine;

// Plays a match unattended through the operations the screens call: sets up the match and
// loads the map in the menu, deploys at the first blue point on every spawning screen, and
// reports when the match is over.
class Autoplay {
 public:
  Autoplay(engine::World& world, const CommandLine& options);

  // After every frame.
  void Tick();
  bool finished() const { return _finished; }
  int deploys() const { return _deploys; }

 private:
  void InMenu();
  void InSpawning();

  engine::World& _world;
  const CommandLine& _options;
  std::optional<Velmor::GameStateID> _lastState;
  bool _mapRequested = false;
  bool _deployedThisVisit = false;
  bool _finished = false;
  int _deploys = 0;
};
