#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace OrvessaStudio {

// A panel or widget that its owner shows and hides. Hiding goes through the canvas group
// (transparent, click-through), so the element's object stays active and keeps running.
class UIElement : public engine::Behaviour {
  FLAGFALL_REFLECT(UIElement, engine::Behaviour, _canvasGroup)

 public:
  // Both run the whole sequence again when repeated. The event comes before IsShowed changes,
  // so a listener still reads the previous value.
  void ShowElement();
  void HideElement();
  // Whether the last call was ShowElement; false before the first.
  bool IsShowed() const { return _isShowed; }

  engine::Event<> OnElementStateChanged;

 protected:
  virtual void OnShow() = 0;
  virtual void OnHide() = 0;

  engine::Ref<engine::CanvasGroup> _canvasGroup;

 private:
  // Throws std::logic_error when the scene gave no canvas group.
  engine::CanvasGroup& Group() const;
  void SetVisible(bool visible);

  bool _isShowed = false;
};

}  // namespace OrvessaStudio
