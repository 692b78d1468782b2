/*
 * Holds an on/off state and passes changes to the check mark, the group and the listeners, in that
 * order. By the time listeners hear of a toggle turning on, an active group has already turned the
 * others off. The toggle is registered with its group only while active and enabled.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
  Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
  Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
  if (on == _isOn) return;
  _isOn = on;
  UpdateGraphic();
  if (on && _group && isActiveAndEnabled()) _group->NotifyToggleOn(*this);
  if (notify) onValueChanged.Raise(on);
}

void Toggle::SetGroup(ToggleGroup* group) {
  // Must come before _group is replaced, or the old group would keep this toggle.
  if (_group && isActiveAndEnabled()) _group->Unregister(*this);
  _group = group;
  if (_group && isActiveAndEnabled()) {
    _group->Register(*this);
    if (_isOn) _group->NotifyToggleOn(*this);
  }
}

void Toggle::SetGraphic(Graphic* graphic) {
  _graphic = graphic;
  UpdateGraphic();
}

void Toggle::UpdateGraphic() {
  if (Graphic* g = _graphic.get()) g->SetEnabled(_isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  if (_isOn && _group && !_group->allowSwitchOff()) return;
  SetIsOn(!_isOn);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (_group) _group->Register(*this);
  UpdateGraphic();
}

void Toggle::OnDisable() {
  if (_group) _group->Unregister(*this);
  Selectable::OnDisable();
}

}  // namespace engine
