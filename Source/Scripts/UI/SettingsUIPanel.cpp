/*
 * Edits a copy of the saved settings. LoadSettings fills the copy and the controls when the panel
 * is shown, the controls' handlers each write one field of the copy, and Apply writes the whole
 * copy back to the player data. Leaving the panel another way therefore needs no undo. Edits reach
 * the copy once Start has connected the handlers, and _connected records that for OnDestroy.
 */
#include "Source/Scripts/UI/SettingsUIPanel.h"

#include "Source/Scripts/Systems/CursorStateSystem.h"
#include "Source/Scripts/UI/PauseUIPanel.h"
#include "Source/Scripts/UI/Required.h"
#include "engine/audio/AudioListener.h"
#include "engine/scene/World.h"
#include "framework/Bootstrap.h"
#include "framework/GameData.h"
#include "framework/PlayerData.h"

namespace {

// Adds or removes one control's value handler; a control already destroyed has none left.
template <typename Control, typename Value>
void Bind(bool add, const engine::Ref<Control>& ref, SettingsUIPanel* panel,
          void (SettingsUIPanel::*handler)(Value)) {
  Control* control = ref.get();
  if (!control) return;
  if (add)
    control->onValueChanged.Add(panel, handler);
  else
    control->onValueChanged.Remove(panel, handler);
}

}  // namespace

void SettingsUIPanel::Start() {
  Required(_cancel, *this, "_cancel").onClick.Add(this, &SettingsUIPanel::OnButtonCancelClick);
  Required(_apply, *this, "_apply").onClick.Add(this, &SettingsUIPanel::OnButtonApplyClick);
  // The touch button may be absent; such a panel just has no way to the touch settings.
  if (engine::Button* touch = _touch.get())
    touch->onClick.Add(this, &SettingsUIPanel::OnButtonTouchClick);
  // The results are not used here: the calls are made for their check, ahead of Connect, whose
  // Bind passes over an empty reference silently.
  Required(_sensitivity, *this, "_sensitivity");
  Required(_inversionY, *this, "_inversionY");
  Required(_hitsIndication, *this, "_hitsIndication");
  Required(_autoReload, *this, "_autoReload");
  Required(_fieldOfView, *this, "_fieldOfView");
  Required(_volume, *this, "_volume");
  Required(_graphicQuality, *this, "_graphicQuality");
  Required(_renderDistance, *this, "_renderDistance");
  Required(_hdr, *this, "_hdr");
  Required(_smallBuildings, *this, "_smallBuildings");
  Required(_hitEffects, *this, "_hitEffects");
  Connect(true);
}

void SettingsUIPanel::OnDestroy() {
  // Connect sets _connected at its end, so a panel destroyed before its Start has nothing to
  // remove and leaves here.
  if (!_connected) return;
  Connect(false);
  if (engine::Button* cancel = _cancel.get())
    cancel->onClick.Remove(this, &SettingsUIPanel::OnButtonCancelClick);
  if (engine::Button* apply = _apply.get())
    apply->onClick.Remove(this, &SettingsUIPanel::OnButtonApplyClick);
  if (engine::Button* touch = _touch.get())
    touch->onClick.Remove(this, &SettingsUIPanel::OnButtonTouchClick);
}

// One list serves both directions, so the handlers removed are exactly those added. A new control
// needs a line here and one in LoadSettings.
void SettingsUIPanel::Connect(bool add) {
  Bind(add, _sensitivity, this, &SettingsUIPanel::OnSensitivityValueChanged);
  Bind(add, _inversionY, this, &SettingsUIPanel::OnInversionYValueChanged);
  Bind(add, _hitsIndication, this, &SettingsUIPanel::OnHitsIndicationChanged);
  Bind(add, _autoReload, this, &SettingsUIPanel::OnAutoReloadChanged);
  Bind(add, _fieldOfView, this, &SettingsUIPanel::OnFieldOfViewChanged);
  Bind(add, _volume, this, &SettingsUIPanel::OnVolumeChanged);
  Bind(add, _graphicQuality, this, &SettingsUIPanel::OnGraphicQualityValueChanged);
  Bind(add, _renderDistance, this, &SettingsUIPanel::OnRenderDistanceValueChanged);
  Bind(add, _hdr, this, &SettingsUIPanel::OnHDRChanged);
  Bind(add, _smallBuildings, this, &SettingsUIPanel::OnSmallBuildingsChanged);
  Bind(add, _hitEffects, this, &SettingsUIPanel::OnHitEffectsChanged);
  _connected = add;
}

// Reads the saved settings rather than _gameSettings, which holds no saved values until the panel
// is first loaded.
void SettingsUIPanel::Initialize() {
  engine::AudioListener::SetVolume(
      world(), Velmor::Bootstrap::Require(world()).PlayerData()->GameSettings.Volume);
}

void SettingsUIPanel::LoadSettings() {
  const Velmor::GameSettings& saved =
      Velmor::Bootstrap::Require(world()).PlayerData()->GameSettings;
  // Copied first, so that a control whose handler does not fire (its value did not change)
  // still leaves the saved value in the copy.
  _gameSettings = saved;
  // Setting a control may call its handler, which writes the same field of the copy again; the
  // saved settings are not touched by that.
  Required(_sensitivity, *this, "_sensitivity").SetValue(saved.Sensitivity);
  Required(_inversionY, *this, "_inversionY").SetIsOn(saved.InversionY);
  Required(_hitsIndication, *this, "_hitsIndication").SetIsOn(saved.HitsIndication);
  Required(_autoReload, *this, "_autoReload").SetIsOn(saved.AutoReload);
  Required(_fieldOfView, *this, "_fieldOfView").SetValue(saved.FieldOfView);
  Required(_volume, *this, "_volume").SetValue(saved.Volume);
  Required(_graphicQuality, *this, "_graphicQuality").SetValue(saved.GraphicQuality);
  // The setting is an int and the slider works in floats: a saved 300 is shown as 300.0, and a
  // slider moved to 300.7 is stored as 300.
  Required(_renderDistance, *this, "_renderDistance")
      .SetValue(static_cast<float>(saved.RenderDistance));
  Required(_hdr, *this, "_hdr").SetIsOn(saved.HDR);
  Required(_smallBuildings, *this, "_smallBuildings").SetIsOn(saved.SmallBuildings);
  Required(_hitEffects, *this, "_hitEffects").SetIsOn(saved.HitEffects);
}

void SettingsUIPanel::OnShow() {
  LoadSettings();
  Velmor::Bootstrap::Require(world()).GetSystem<CursorStateSystem>().Unlock();
}

void SettingsUIPanel::OnHide() {
  // Locks the cursor again just for a panel that has a pause panel, the one inside a match;
  // elsewhere it stays unlocked.
  if (_pausePanel) Velmor::Bootstrap::Require(world()).GetSystem<CursorStateSystem>().Lock();
}

void SettingsUIPanel::OnButtonCancelClick() {
  // Hidden first, so that the cursor lock in OnHide comes before whatever the pause panel does
  // when shown.
  HideElement();
  if (PauseUIPanel* pause = _pausePanel.get()) pause->ShowElement();
}

void SettingsUIPanel::OnButtonApplyClick() {
  engine::World& w = world();
  Velmor::Bootstrap& bootstrap = Velmor::Bootstrap::Require(w);
  // Written back before the save and the event, so that SaveGame and listeners that read the
  // player data find the new values.
  bootstrap.PlayerData()->GameSettings = _gameSettings;
  bootstrap.SaveGame();
  // The volume slider's handler changes just the copy, so a new volume is first heard here.
  engine::AudioListener::SetVolume(w, _gameSettings.Volume);
  bootstrap.GameData()->OnSettingsChanged.Raise();
  HideElement();
  if (PauseUIPanel* pause = _pausePanel.get()) pause->ShowElement();
}

void SettingsUIPanel::OnButtonTouchClick() {
  OrvessaStudio::UIElement* touch = _touchSettingsPanel.get();
  // With no panel to go to, the click does nothing and this panel stays open with its edits.
  if (!touch) return;
  HideElement();
  touch->ShowElement();
}
