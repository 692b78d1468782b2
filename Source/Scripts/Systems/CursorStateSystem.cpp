/*
 * Switches the cursor between hidden and locked, and visible and free. In a world without an input
 * system both calls do nothing.
 */
#include "Source/Scripts/Systems/CursorStateSystem.h"

#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"

void CursorStateSystem::Lock() {
  if (auto* input = world().GetSubsystem<engine::InputSystem>()) {
    input->SetCursorVisible(false);
    input->SetCursorLocked(true);
  }
}

void CursorStateSystem::Unlock() {
  if (auto* input = world().GetSubsystem<engine::InputSystem>()) {
    input->SetCursorVisible(true);
    input->SetCursorLocked(false);
  }
}
