/*
 * Sends pointer clicks and direct presses through one interactability check.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Press() {
  if (IsInteractable()) onClick.Raise();
}

void Button::OnPointerClick(PointerEventData&) {
  Press();
}

}  // namespace engine
