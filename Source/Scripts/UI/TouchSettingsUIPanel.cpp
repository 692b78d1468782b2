/*
 * Shows the touch settings and writes each change into the player's live GameSettings. Handlers
 * store the new value and then call Changed, which saves, raises OnSettingsChanged and refreshes
 * the two mode labels. While _loading is set, the slider and toggle handlers do nothing, so
 * filling the widgets from the record is not taken for the player's input. The remaining buttons
 * reset the layout or swap this panel for the layout editor or the settings panel.
 */
#include "Source/Scripts/UI/TouchSettingsUIPanel.h"

#include <algorithm>
#include <array>

#include "Source/Scripts/UI/Required.h"
#include "engine/scene/World.h"
#include "framework/Bootstrap.h"
#include "framework/GameData.h"
#include "framework/PlayerData.h"

namespace {

// The place in the list is the stored TouchControls number, so reordering the labels would change
// what existing records show.
constexpr std::array<const char*, 3> kTouchModes = {"TOUCH CONTROLS: AUTOMATIC",
                                                    "TOUCH CONTROLS: ON", "TOUCH CONTROLS: OFF"};
// Indexed by the stored GyroAiming number in the same way. A fourth mode would also need the limit
// in Mode and the step in the click handler raised.
constexpr std::array<const char*, 3> kGyroModes = {
    "GYROSCOPE AIM: OFF", "GYROSCOPE AIM: WHILE AIMING", "GYROSCOPE AIM: ALWAYS"};

// Value is deduced from the handler: float for the sliders, bool for the toggle. An unlinked
// control is skipped.
template <typename Control, typename Value>
void Bind(bool add, const engine::Ref<Control>& ref, TouchSettingsUIPanel* panel,
          void (TouchSettingsUIPanel::*handler)(Value)) {
  Control* control = ref.get();
  if (!control) return;
  if (add)
    control->onValueChanged.Add(panel, handler);
  else
    control->onValueChanged.Remove(panel, handler);
}

template <typename Handler>
void BindClick(bool add, const engine::Ref<engine::Button>& ref, TouchSettingsUIPanel* panel,
               Handler handler) {
  engine::Button* button = ref.get();
  if (!button) return;
  if (add)
    button->onClick.Add(panel, handler);
  else
    button->onClick.Remove(panel, handler);
}

// A stored mode out of range (a hand-edited record) reads as the first.
std::size_t Mode(int mode) {
  // Both -1 and 7 give 0, which keeps the label lookups inside their three entries.
  return mode >= 0 && mode <= 2 ? static_cast<std::size_t>(mode) : 0;
}

Velmor::GameSettings& Saved(engine::World& world) {
  return Velmor::Bootstrap::Require(world).PlayerData()->GameSettings;
}

}  // namespace

void TouchSettingsUIPanel::Start() {
  // These six are asked for by name before anything is connected; the other references are tested
  // for null where they are used.
  Required(_touchControls, *this, "_touchControls");
  Required(_lookHorizontal, *this, "_lookHorizontal");
  Required(_lookVertical, *this, "_lookVertical");
  Required(_gyroAiming, *this, "_gyroAiming");
  Required(_leftHanded, *this, "_leftHanded");
  Required(_done, *this, "_done");
  Connect(true);
}

void TouchSettingsUIPanel::OnDestroy() {
  if (_connected) Connect(false);
}

void TouchSettingsUIPanel::Connect(bool add) {
  BindClick(add, _touchControls, this, &TouchSettingsUIPanel::OnTouchControlsClick);
  Bind(add, _lookHorizontal, this, &TouchSettingsUIPanel::OnLookHorizontalChanged);
  Bind(add, _lookVertical, this, &TouchSettingsUIPanel::OnLookVerticalChanged);
  BindClick(add, _gyroAiming, this, &TouchSettingsUIPanel::OnGyroAimingClick);
  Bind(add, _leftHanded, this, &TouchSettingsUIPanel::OnLeftHandedChanged);
  BindClick(add, _editLayout, this, &TouchSettingsUIPanel::OnEditLayoutClick);
  BindClick(add, _resetLayout, this, &TouchSettingsUIPanel::OnResetLayoutClick);
  BindClick(add, _done, this, &TouchSettingsUIPanel::OnDoneClick);
  _connected = add;
}

// Reads the record again on each showing, because the layout editor can change TouchLeftHanded
// while this panel is hidden.
void TouchSettingsUIPanel::OnShow() {
  const Velmor::GameSettings saved = Saved(world());
  // Setting a widget can raise its change event; without the flag, opening the panel could save
  // and announce settings nobody changed.
  _loading = true;
  Required(_lookHorizontal, *this, "_lookHorizontal").SetValue(saved.TouchLookHorizontal);
  Required(_lookVertical, *this, "_lookVertical").SetValue(saved.TouchLookVertical);
  Required(_leftHanded, *this, "_leftHanded").SetIsOn(saved.TouchLeftHanded);
  _loading = false;
  ShowNames();
}

void TouchSettingsUIPanel::ShowNames() {
  const Velmor::GameSettings& saved = Saved(world());
  if (engine::Text* text = _touchControlsText.get())
    text->SetText(kTouchModes[Mode(saved.TouchControls)]);
  if (engine::Text* text = _gyroAimingText.get()) text->SetText(kGyroModes[Mode(saved.GyroAiming)]);
}

// Expects the new value to be in the record already, since it saves first and only then tells
// listeners.
void TouchSettingsUIPanel::Changed() {
  if (_loading) return;
  Velmor::Bootstrap& bootstrap = Velmor::Bootstrap::Require(world());
  bootstrap.SaveGame();
  bootstrap.GameData()->OnSettingsChanged.Raise();
  ShowNames();
}

void TouchSettingsUIPanel::OnTouchControlsClick() {
  int& mode = Saved(world()).TouchControls;
  // Steps 0, 1, 2 and back to 0. A stored 7 counts as 0, so the first press makes it 1 and the
  // record is valid again.
  mode = static_cast<int>((Mode(mode) + 1) % 3);
  Changed();
}

void TouchSettingsUIPanel::OnLookHorizontalChanged(float value) {
  // Checked before the write as well as in Changed, so loading cannot alter the record either.
  if (_loading) return;
  Saved(world()).TouchLookHorizontal = value;
  Changed();
}

void TouchSettingsUIPanel::OnLookVerticalChanged(float value) {
  if (_loading) return;
  Saved(world()).TouchLookVertical = value;
  Changed();
}

void TouchSettingsUIPanel::OnGyroAimingClick() {
  int& mode = Saved(world()).GyroAiming;
  mode = static_cast<int>((Mode(mode) + 1) % 3);
  Changed();
}

void TouchSettingsUIPanel::OnLeftHandedChanged(bool value) {
  if (_loading) return;
  Saved(world()).TouchLeftHanded = value;
  Changed();
}

void TouchSettingsUIPanel::OnEditLayoutClick() {
  OrvessaStudio::UIElement* editor = _layoutEditor.get();
  // Checked before hiding, so without an editor the player stays on this panel.
  if (!editor) return;
  HideElement();
  editor->ShowElement();
}

void TouchSettingsUIPanel::OnResetLayoutClick() {
  Velmor::GameSettings& saved = Saved(world());
  saved.TouchLayout.clear();
  saved.TouchLeftHanded = false;
  // Keeps the toggle's own handler quiet, so the reset is saved and announced once, by the call to
  // Changed below.
  _loading = true;
  if (engine::Toggle* toggle = _leftHanded.get()) toggle->SetIsOn(false);
  _loading = false;
  Changed();
}

void TouchSettingsUIPanel::OnDoneClick() {
  // There is nothing to save here, as each change was saved when it was made.
  HideElement();
  if (OrvessaStudio::UIElement* settings = _settingsPanel.get()) settings->ShowElement();
}
