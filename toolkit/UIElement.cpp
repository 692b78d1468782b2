/*
 * Shows or hides an element by setting three canvas group properties together, then calls the
 * subclass's hook.
 */
#include "toolkit/UIElement.h"

#include <stdexcept>
#include <string>

namespace OrvessaStudio {

engine::CanvasGroup& UIElement::Group() const {
  engine::CanvasGroup* group = _canvasGroup.get();
  if (!group) throw std::logic_error("element " + name() + " has no canvas group");
  return *group;
}

void UIElement::SetVisible(bool visible) {
  // Fetched first, so a missing canvas group throws before the event is raised or the flag
  // changes.
  engine::CanvasGroup& group = Group();
  group.SetAlpha(visible ? 1.0f : 0.0f);
  group.SetInteractable(visible);
  group.SetBlocksRaycasts(visible);
  OnElementStateChanged.Raise();
  _isShowed = visible;
}

void UIElement::ShowElement() {
  SetVisible(true);
  OnShow();
}

void UIElement::HideElement() {
  SetVisible(false);
  OnHide();
}

}  // namespace OrvessaStudio
