#pragma once

#include "Source/Scripts/UI/PauseUIPanel.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "framework/GameSettings.h"
#include "toolkit/UIElement.h"

// The user's settings: a working copy edited with one control per setting. Apply makes it the
// saved settings, saves, sets the volume and announces the change (a map applies it to what
// the player sees at once); cancel drops it. Opened from the pause panel, it goes back to it.
class SettingsUIPanel : public OrvessaStudio::UIElement {
  FLAGFALL_REFLECT(SettingsUIPanel, OrvessaStudio::UIElement, _cancel, _apply, _sensitivity,
                   _inversionY, _hitsIndication, _autoReload, _fieldOfView, _volume,
                   _graphicQuality, _renderDistance, _hdr, _smallBuildings, _hitEffects,
                   _pausePanel, _touch, _touchSettingsPanel)

 public:
  void Start() override;
  void OnDestroy() override;

  // At start-up: the listener plays at the saved volume.
  void Initialize();
  // A fresh working copy of the saved settings, shown on the controls.
  void LoadSettings();
  void OnButtonCancelClick();
  void OnButtonApplyClick();
  // To the on-screen controls' settings; this panel's unapplied changes are dropped.
  void OnButtonTouchClick();

  void OnSensitivityValueChanged(float value) { _gameSettings.Sensitivity = value; }
  void OnInversionYValueChanged(bool value) { _gameSettings.InversionY = value; }
  void OnHitsIndicationChanged(bool value) { _gameSettings.HitsIndication = value; }
  void OnAutoReloadChanged(bool value) { _gameSettings.AutoReload = value; }
  void OnFieldOfViewChanged(float value) { _gameSettings.FieldOfView = value; }
  void OnVolumeChanged(float value) { _gameSettings.Volume = value; }
  void OnGraphicQualityValueChanged(float value) { _gameSettings.GraphicQuality = value; }
  // Whole metres, toward zero.
  void OnRenderDistanceValueChanged(float value) {
    _gameSettings.RenderDistance = static_cast<int>(value);
  }
  void OnHDRChanged(bool value) { _gameSettings.HDR = value; }
  void OnSmallBuildingsChanged(bool value) { _gameSettings.SmallBuildings = value; }
  void OnHitEffectsChanged(bool value) { _gameSettings.HitEffects = value; }

  const Velmor::GameSettings& workingCopy() const { return _gameSettings; }

 protected:
  void OnShow() override;
  void OnHide() override;

 private:
  void Connect(bool add);

  engine::Ref<engine::Button> _cancel;
  engine::Ref<engine::Button> _apply;
  engine::Ref<engine::Slider> _sensitivity;
  engine::Ref<engine::Toggle> _inversionY;
  engine::Ref<engine::Toggle> _hitsIndication;
  engine::Ref<engine::Toggle> _autoReload;
  engine::Ref<engine::Slider> _fieldOfView;
  engine::Ref<engine::Slider> _volume;
  engine::Ref<engine::Slider> _graphicQuality;
  engine::Ref<engine::Slider> _renderDistance;
  engine::Ref<engine::Toggle> _hdr;
  engine::Ref<engine::Toggle> _smallBuildings;
  engine::Ref<engine::Toggle> _hitEffects;
  // Set for the panel inside a match; a panel used elsewhere has no pause panel to go back to.
  engine::Ref<PauseUIPanel> _pausePanel;
  engine::Ref<engine::Button> _touch;
  engine::Ref<OrvessaStudio::UIElement> _touchSettingsPanel;
  Velmor::GameSettings _gameSettings;
  bool _connected = false;
};
