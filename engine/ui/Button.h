#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A control that raises onClick when a pointer goes down and up over it while it is
// interactable.
class Button : public Selectable, public IPointerClickHandler {
  FLAGFALL_REFLECT(Button, Selectable)

 public:
  Event<> onClick;

  // As if clicked; does nothing while the button cannot be used.
  void Press();
  void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
