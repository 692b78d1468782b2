/*
 * Keeps the press count of a control and turns its state into a tint on the target graphic. Each
 * change of state or colours ends in UpdateTint, which picks disabled before pressed before
 * normal. Subclasses that override the pointer or enable methods must call these for the count and
 * tint to stay right.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"

namespace engine {

void Selectable::SetInteractable(bool v) {
  if (v == _interactable) return;
  _interactable = v;
  // Forgets held presses; their later releases find the count at 0 and leave it there.
  if (!v) _pressCount = 0;
  UpdateTint();
}

bool Selectable::IsInteractable() const {
  return _interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(*this);
}

void Selectable::SetColors(const ColorBlock& colors) {
  _colors = colors;
  UpdateTint();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  _targetGraphic = graphic;
  UpdateTint();
}

void Selectable::SetTransition(Transition t) {
  _transition = t;
  UpdateTint();
}

void Selectable::UpdateTint() {
  Graphic* target = _targetGraphic.get();
  if (!target) return;
  if (_transition != Transition::ColorTint) {
    // Without tinting, white replaces a tint left from before.
    target->SetTint(Color::white());
    return;
  }
  const Color state = !IsInteractable() ? _colors.disabledColor
                      : isPressed()     ? _colors.pressedColor
                                        : _colors.normalColor;
  target->SetTint(state * _colors.colorMultiplier);
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  ++_pressCount;
  UpdateTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
  if (_pressCount > 0) --_pressCount;
  UpdateTint();
}

void Selectable::Awake() {
  if (!_targetGraphic) _targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  UpdateTint();
}

void Selectable::OnDisable() {
  _pressCount = 0;
  UpdateTint();
}

}  // namespace engine
