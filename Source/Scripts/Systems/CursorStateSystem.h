#pragma once

#include "framework/GameSystem.h"

// Hides and locks the cursor while the player aims, shows it on menus and panels.
class CursorStateSystem : public Velmor::GameSystem {
  FLAGFALL_REFLECT(CursorStateSystem, Velmor::GameSystem)

 public:
  void Lock();
  void Unlock();
};
