/*
 * Shows a whole number as a row of icons, the unlocked sprite on the leading items and the locked
 * one on the rest.
 */
#include "toolkit/ProgressBarWithItems.h"

#include <algorithm>

#include "toolkit/Settings.h"

namespace OrvessaStudio {

void ProgressBarWithItems::Start() {
  CheckForErrors();
}

void ProgressBarWithItems::CheckForErrors() {
  engine::World& w = world();
  if (_items.empty()) Settings::Warn(w, "Progress Bar with Items: items length is 0.");
  if (!_unlockedItemIcon) Settings::Warn(w, "Progress Bar with Items: unlocked item icon is null.");
  if (!_lockedItemIcon) Settings::Warn(w, "Progress Bar with Items: locked item icon is null.");
}

void ProgressBarWithItems::SetProgress(int value) {
  _value = std::clamp(value, 0, GetMaxValue());
  // A value of 2 unlocks items 0 and 1. A null item is passed over but still takes up its place.
  for (std::size_t i = 0; i < _items.size(); ++i)
    if (engine::UiImage* item = _items[i].get())
      item->SetSprite(static_cast<int>(i) < _value ? _unlockedItemIcon : _lockedItemIcon);
}

}  // namespace OrvessaStudio
