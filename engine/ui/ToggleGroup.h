#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {

class Toggle;

// Makes its toggles exclusive: turning one on turns the others off. Unless switching off is
// allowed, a click cannot turn the one that is on off.
class ToggleGroup : public Behaviour {
  FLAGFALL_REFLECT(ToggleGroup, Behaviour, _allowSwitchOff)

 public:
  bool allowSwitchOff() const { return _allowSwitchOff; }
  void SetAllowSwitchOff(bool v) { _allowSwitchOff = v; }
  bool AnyTogglesOn() const;

  void Register(Toggle& toggle);
  void Unregister(Toggle& toggle);
  // Called by a toggle that turned on.
  void NotifyToggleOn(Toggle& toggle);

 private:
  bool _allowSwitchOff = false;
  std::vector<Ref<Toggle>> _toggles;
};

}  // namespace engine
