#include "Source/Scripts/UI/MobileControlsButton.h"

#include <stdexcept>

#include "Source/Scripts/UI/MobileControls.h"
#include "engine/scene/GameObject.h"

void MobileControlsButton::Awake() {
  // A misspelt handler in the scene would leave a dead button; say which one.
  for (const std::string* name : {&_down, &_up})
    if (!name->empty() && !MobileControls::IsHandler(*name))
      throw std::logic_error("'" + gameObject().Path() + "': no on-screen control handler '" +
                             *name + "'");
}

void MobileControlsButton::OnPointerDown(engine::PointerEventData& eventData) {
  if (_held >= 0) return;  // a second finger on a held button adds nothing
  _held = eventData.pointerId;
  if (MobileControls* controls = _controls.get()) controls->Invoke(_down);
}

void MobileControlsButton::OnPointerUp(engine::PointerEventData& eventData) {
  if (eventData.pointerId != _held) return;
  _held = -1;
  if (MobileControls* controls = _controls.get()) controls->Invoke(_up);
}

void MobileControlsButton::OnDisable() {
  if (_held < 0) return;
  _held = -1;
  if (MobileControls* controls = _controls.get()) controls->Invoke(_up);
}
