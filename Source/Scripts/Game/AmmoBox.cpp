/*
 * Marks the box as used first, so a listener that calls DestroyId again raises nothing.
 */
#include "Source/Scripts/Game/AmmoBox.h"

#include "engine/scene/World.h"

void AmmoBox::DestroyId() {
  if (_used) return;
  _used = true;
  Used.Raise(Id);
  world().Destroy(gameObject());
}
