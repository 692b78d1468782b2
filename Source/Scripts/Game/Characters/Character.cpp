#include "Source/Scripts/Game/Characters/Character.h"

#include <algorithm>

void Character::SetHealth(int value) {
  _health = std::clamp(value, 0, kMaxHealth);
  onHealthChanged.Raise(_health);
  if (_health == 0 && _alive) {
    // Cleared before the event, so a listener that sets health again cannot die twice.
    _alive = false;
    onDied.Raise(*this);
  }
}
