/*
 * Keeps a list of toggles and turns the others off when one reports that it is on. Toggles add and
 * remove themselves.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(_toggles.begin(), _toggles.end(),
                     [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

void ToggleGroup::Register(Toggle& toggle) {
  // Drops references that have become empty, and the search below prevents double entries.
  std::erase_if(_toggles, [](const Ref<Toggle>& t) { return !t; });
  if (std::find(_toggles.begin(), _toggles.end(), &toggle) == _toggles.end())
    _toggles.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
  std::erase_if(_toggles, [&](const Ref<Toggle>& t) { return !t || t == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
  // A copy: turning a toggle off runs listeners that may change the group.
  const std::vector<Ref<Toggle>> toggles = _toggles;
  // Each reference is tested at its turn, as an earlier listener may have emptied it.
  for (const Ref<Toggle>& t : toggles)
    if (t && t != &toggle) t->SetIsOn(false);
}

}  // namespace engine
