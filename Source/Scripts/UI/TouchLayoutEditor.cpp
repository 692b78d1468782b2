/*
 * Edits the touch controls' layout directly in the player's GameSettings and has MobileControls
 * lay itself out from them after each change. A press picks a control and remembers its finger,
 * and drags and the size buttons then write to that control's TouchLayout entry, looked up by
 * object name. Nothing is kept aside for undoing: hiding the editor restores only whether the
 * controls were shown. Writing the record out and telling the rest of the game wait for the done
 * button.
 */
#include "Source/Scripts/UI/TouchLayoutEditor.h"

#include <algorithm>

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "framework/Bootstrap.h"
#include "framework/GameData.h"
#include "framework/PlayerData.h"

namespace {

Velmor::GameSettings& Saved(engine::World& world) {
  return Velmor::Bootstrap::Require(world).PlayerData()->GameSettings;
}

// The player's entry for a control, made when first moved or resized.
Velmor::TouchButtonLayout& Entry(Velmor::GameSettings& settings, const std::string& name) {
  auto& layout = settings.TouchLayout;
  const auto it = std::find_if(layout.begin(), layout.end(),
                               [&](const Velmor::TouchButtonLayout& e) { return e.Name == name; });
  if (it != layout.end()) return *it;
  layout.push_back({name, 0, 0, 1});
  return layout.back();
}

}  // namespace

void TouchLayoutEditor::Start() {
  Connect(true);
}

void TouchLayoutEditor::OnDestroy() {
  if (_connected) Connect(false);
}

// One list serves adding and removing, so the two cannot drift apart. Unlinked buttons are
// skipped, and _connected lets OnDestroy remove only what Start added.
void TouchLayoutEditor::Connect(bool add) {
  const auto bind = [&](const engine::Ref<engine::Button>& ref, void (TouchLayoutEditor::*f)()) {
    engine::Button* button = ref.get();
    if (!button) return;
    if (add)
      button->onClick.Add(this, f);
    else
      button->onClick.Remove(this, f);
  };
  bind(_smaller, &TouchLayoutEditor::OnSmallerClick);
  bind(_larger, &TouchLayoutEditor::OnLargerClick);
  bind(_swapSides, &TouchLayoutEditor::OnSwapSidesClick);
  bind(_reset, &TouchLayoutEditor::OnResetClick);
  bind(_done, &TouchLayoutEditor::OnDoneClick);
  _connected = add;
}

void TouchLayoutEditor::OnShow() {
  // The controls show while they are laid out, even for a player who keeps them off.
  if (MobileControls* controls = _controls.get()) {
    // Must be read before SetActive(true), or OnHide would put back the forced state instead of
    // the player's.
    _wasActive = controls->gameObject().activeSelf();
    controls->gameObject().SetActive(true);
    // Without a current scheme there would be nothing to lay out, so one is asked for here.
    if (!controls->currentScheme()) controls->OnVehicleStateChanged(0, false, false);
  }
  _selected.Reset();
  _dragging = -1;
}

void TouchLayoutEditor::OnHide() {
  if (MobileControls* controls = _controls.get()) controls->gameObject().SetActive(_wasActive);
  _dragging = -1;
}

void TouchLayoutEditor::OnPointerDown(engine::PointerEventData& eventData) {
  MobileControls* controls = _controls.get();
  // While one finger holds a control, further fingers are ignored until it lifts or the editor is
  // shown or hidden.
  if (!controls || _dragging >= 0) return;
  // The front-most shown control under the finger: the last laid out of those it touches.
  engine::RectTransform* picked = nullptr;
  for (engine::RectTransform* rect : controls->Controls())
    if (rect->gameObject().activeInHierarchy() && rect->ContainsScreenPoint(eventData.position))
      picked = rect;
  if (!picked) return;
  // The selection outlasts the finger: OnPointerUp clears only _dragging, so the size buttons
  // still know which control to change.
  _selected = picked;
  _dragging = eventData.pointerId;
  // Lets small movements count at once, so the control does not lag behind the finger.
  eventData.useDragThreshold = false;
}

void TouchLayoutEditor::OnDrag(engine::PointerEventData& eventData) {
  engine::RectTransform* rect = _selected.get();
  if (eventData.pointerId != _dragging || !rect) return;
  const engine::Canvas* canvas = engine::Canvas::Above(*rect);
  // Screen pixels become canvas units: at scale factor 2, a 30 pixel drag to the right adds 15 to
  // X, or -15 in the left-handed layout.
  const float scale = canvas ? canvas->scaleFactor() : 1;
  if (scale <= 0) return;
  Velmor::GameSettings& settings = Saved(world());
  Velmor::TouchButtonLayout& entry = Entry(settings, rect->gameObject().name());
  // Offsets are kept for the right-handed layout, which left hands see mirrored.
  const float across = settings.TouchLeftHanded ? -eventData.delta.x : eventData.delta.x;
  entry.X += across / scale;
  entry.Y += eventData.delta.y / scale;
  Apply();
}

void TouchLayoutEditor::OnPointerUp(engine::PointerEventData& eventData) {
  if (eventData.pointerId == _dragging) _dragging = -1;
}

void TouchLayoutEditor::Resize(float step) {
  engine::RectTransform* rect = _selected.get();
  if (!rect) return;
  Velmor::TouchButtonLayout& entry = Entry(Saved(world()), rect->gameObject().name());
  // Clamped on each press, so repeated presses stop at the limits. From scale 1, one press aims
  // for 1.1 or 0.9.
  entry.Scale = std::clamp(entry.Scale + step, MobileControls::kMinLayoutScale,
                           MobileControls::kMaxLayoutScale);
  Apply();
}

void TouchLayoutEditor::OnSwapSidesClick() {
  Velmor::GameSettings& settings = Saved(world());
  // The entries stay as they are, since their offsets do not depend on the chosen hand.
  settings.TouchLeftHanded = !settings.TouchLeftHanded;
  Apply();
}

void TouchLayoutEditor::OnResetClick() {
  Velmor::GameSettings& settings = Saved(world());
  // The selected control stays selected; its next drag or resize makes a fresh entry from zero
  // offset and scale 1.
  settings.TouchLayout.clear();
  settings.TouchLeftHanded = false;
  Apply();
}

void TouchLayoutEditor::Apply() {
  if (MobileControls* controls = _controls.get()) controls->ApplyLayout(Saved(world()));
}

void TouchLayoutEditor::OnDoneClick() {
  Velmor::Bootstrap& bootstrap = Velmor::Bootstrap::Require(world());
  bootstrap.SaveGame();
  HideElement();
  // Raised after the save, so listeners find the record already written.
  bootstrap.GameData()->OnSettingsChanged.Raise();
  if (OrvessaStudio::UIElement* back = _touchSettings.get()) back->ShowElement();
}
