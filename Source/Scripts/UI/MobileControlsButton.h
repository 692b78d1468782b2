#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerHandlers.h"

class MobileControls;

// Binds an on-screen button's press and release to handlers of the on-screen controls, by
// name ("OnFire1Down"); either may be empty. A button hidden while held (the scheme changed
// under the finger) lets go, so nothing stays pressed behind it.
class MobileControlsButton : public engine::Behaviour,
                             public engine::IPointerDownHandler,
                             public engine::IPointerUpHandler {
  FLAGFALL_REFLECT(MobileControlsButton, engine::Behaviour, _controls, _down, _up)

 public:
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void Awake() override;
  void OnDisable() override;

  const std::string& down() const { return _down; }
  const std::string& up() const { return _up; }

 private:
  engine::Ref<MobileControls> _controls;
  std::string _down;
  std::string _up;
  int _held = -1;  // the finger holding it
};
