#pragma once

#include <string>

#include "BootWorld.h"
#include "input/HolvaneInputs.h"

// A match on map 1 with the player deployed, as a person gets there: the map button, then
// deploy.
struct InMatch : BootWorld {
  explicit InMatch(const std::string& storedProfile = "", const Edit& edit = {})
      : BootWorld(storedProfile, edit) {
    Press("Map1Button");
    EXPECT_TRUE(RunUntil(Velmor::GameStateID::Spawning));
    Press("DeployButton");
    EXPECT_EQ(state(), Velmor::GameStateID::Game);
  }
  Velmor::MatchData& match() { return *game().MatchData; }
  HolvaneInputs& inputs() { return *HolvaneInputs::Instance(*world); }
  // The pause action, as the escape key reports it.
  void Escape() {
    inputs().EscInput(true);
    Frames(1);
  }
};
