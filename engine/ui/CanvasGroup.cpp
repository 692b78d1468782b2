/*
 * Passes changes of a group on to what depends on them. Setters drop equal values; a real change
 * dirties the canvas above, and one that affects interaction also retints the selectables below.
 * AllowsInteraction keeps no state and walks up the parents when asked.
 */
#include "engine/ui/CanvasGroup.h"

#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"

namespace engine {

void CanvasGroup::SetAlpha(float v) {
  if (v == _alpha) return;
  _alpha = v;
  Changed(false);
}

void CanvasGroup::SetInteractable(bool v) {
  if (v == _interactable) return;
  _interactable = v;
  Changed(true);
}

void CanvasGroup::SetBlocksRaycasts(bool v) {
  if (v == _blocksRaycasts) return;
  _blocksRaycasts = v;
  Changed(false);
}

void CanvasGroup::SetIgnoreParentGroups(bool v) {
  if (v == _ignoreParentGroups) return;
  _ignoreParentGroups = v;
  Changed(true);
}

void CanvasGroup::OnEnable() {
  Changed(true);
}
void CanvasGroup::OnDisable() {
  Changed(true);
}

void CanvasGroup::Changed(bool interaction) {
  if (Canvas* canvas = Canvas::Above(*this)) canvas->SetDirty();
  if (!interaction) return;
  // Controls below show their disabled tint while the group is not interactable.
  std::vector<Selectable*> selectables;
  GetComponentsInChildren(selectables, true);
  for (Selectable* s : selectables)
    s->UpdateTint();
}

bool CanvasGroup::AllowsInteraction(const Component& component) {
  for (const Transform* t = &component.transform(); t; t = t->parent()) {
    bool ignoreAbove = false;
    for (const auto& c : t->gameObject().components()) {
      const auto* group = dynamic_cast<const CanvasGroup*>(c.get());
      if (!group || !group->isActiveAndEnabled()) continue;
      // A blocking group wins over one on the same object that ignores its parents, because this
      // returns before ignoreAbove is consulted.
      if (!group->_interactable) return false;
      // Only noted here: a later group on this same object may still block.
      ignoreAbove = ignoreAbove || group->_ignoreParentGroups;
    }
    if (ignoreAbove) return true;
  }
  return true;
}

}  // namespace engine
