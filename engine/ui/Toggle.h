#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

// An on/off control: a click flips isOn (within a group, see ToggleGroup); the check mark
// graphic is enabled while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
  FLAGFALL_REFLECT(Toggle, Selectable, _isOn, _group, _graphic)

 public:
  Event<bool> onValueChanged;

  bool isOn() const { return _isOn; }
  // Raises onValueChanged when the value changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  ToggleGroup* group() const { return _group.get(); }
  void SetGroup(ToggleGroup* group);
  Graphic* graphic() const { return _graphic.get(); }
  void SetGraphic(Graphic* graphic);

  void OnPointerClick(PointerEventData& eventData) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Set(bool on, bool notify);
  void UpdateGraphic();

  bool _isOn = true;
  Ref<ToggleGroup> _group;
  Ref<Graphic> _graphic;
};

}  // namespace engine
