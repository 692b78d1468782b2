#pragma once

#include <vector>

#include "framework/GameStateID.h"
#include "framework/Installer.h"

namespace Velmor {

// Builds the game states from the scene's GameStateComponents, wires them to the state machine
// and to Bootstrap's events, and hands Bootstrap the machine and the launch states.
class GameStateInstaller : public Installer {
  FLAGFALL_REFLECT(GameStateInstaller, Velmor::Installer, useArray, firstGameState, gameStatesOrder)

 public:
  int Order() const override { return 1; }
  void Process() override;

  bool useArray = false;
  GameStateID firstGameState = GameStateID::Menu;
  std::vector<GameStateID> gameStatesOrder;
};

}  // namespace Velmor
