#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "toolkit/UIElement.h"

// The settings of the on-screen controls, opened from the settings panel: when they show, the
// speed of finger look across and up and down, aiming with the phone's gyroscope, the stick on
// the right for left hands, the layout editor and the way back to the scene's layout. Each
// change is saved at once and announced, so the controls follow it.
class TouchSettingsUIPanel : public OrvessaStudio::UIElement {
  FLAGFALL_REFLECT(TouchSettingsUIPanel, OrvessaStudio::UIElement, _touchControls,
                   _touchControlsText, _lookHorizontal, _lookVertical, _gyroAiming, _gyroAimingText,
                   _leftHanded, _editLayout, _resetLayout, _done, _settingsPanel, _layoutEditor)

 public:
  void Start() override;
  void OnDestroy() override;

  // The two modes are buttons that step to the next choice, the choice in their label.
  void OnTouchControlsClick();
  void OnLookHorizontalChanged(float value);
  void OnLookVerticalChanged(float value);
  void OnGyroAimingClick();
  void OnLeftHandedChanged(bool value);
  void OnEditLayoutClick();
  void OnResetLayoutClick();
  void OnDoneClick();

 protected:
  void OnShow() override;
  void OnHide() override {}

 private:
  void Connect(bool add);
  // Saves the record and lets the controls follow.
  void Changed();
  void ShowNames();

  engine::Ref<engine::Button> _touchControls;
  engine::Ref<engine::Text> _touchControlsText;
  engine::Ref<engine::Slider> _lookHorizontal;
  engine::Ref<engine::Slider> _lookVertical;
  engine::Ref<engine::Button> _gyroAiming;
  engine::Ref<engine::Text> _gyroAimingText;
  engine::Ref<engine::Toggle> _leftHanded;
  engine::Ref<engine::Button> _editLayout;
  engine::Ref<engine::Button> _resetLayout;
  engine::Ref<engine::Button> _done;
  engine::Ref<OrvessaStudio::UIElement> _settingsPanel;
  engine::Ref<OrvessaStudio::UIElement> _layoutEditor;
  bool _connected = false;
  bool _loading = false;  // the controls are being set from the record
};
