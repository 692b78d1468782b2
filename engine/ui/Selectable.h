#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

// Base of the controls (button, toggle, slider): whether it may be used, and a colour tint
// of its target graphic for the normal, pressed and disabled states.
class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
  FLAGFALL_REFLECT(Selectable, Behaviour, _interactable, _transition, _colors, _targetGraphic)

 public:
  enum class Transition { None, ColorTint };

  bool interactable() const { return _interactable; }
  void SetInteractable(bool v);
  // Interactable, active and enabled, and allowed by every canvas group above.
  bool IsInteractable() const;
  const ColorBlock& colors() const { return _colors; }
  void SetColors(const ColorBlock& colors);
  Graphic* targetGraphic() const { return _targetGraphic.get(); }
  void SetTargetGraphic(Graphic* graphic);
  Transition transition() const { return _transition; }
  void SetTransition(Transition t);
  bool isPressed() const { return _pressCount > 0; }

  // Gives the target graphic the tint of the current state.
  void UpdateTint();

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool _interactable = true;
  Transition _transition = Transition::ColorTint;
  ColorBlock _colors;
  Ref<Graphic> _targetGraphic;
  int _pressCount = 0;  // fingers holding it down
};

}  // namespace engine
