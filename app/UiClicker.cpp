#include "app/UiClicker.h"

#include <stdexcept>

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace {

// Faded out or click-through behind a canvas group: a person could not press it.
bool Hidden(const engine::GameObject& object) {
  for (const engine::Transform* t = &object.transform(); t; t = t->parent()) {
    const auto* group = t->gameObject().GetComponent<engine::CanvasGroup>();
    if (!group || !group->isActiveAndEnabled()) continue;
    if (group->alpha() <= 0 || !group->blocksRaycasts()) return true;
    if (group->ignoreParentGroups()) break;
  }
  return false;
}

}  // namespace

engine::RectTransform* UiClicker::Find(const std::string& name) const {
  const auto shown = [&](engine::RectTransform* rect) {
    if (!rect || rect->gameObject().name() != name || !rect->gameObject().activeInHierarchy() ||
        Hidden(rect->gameObject()))
      return false;
    if (engine::Canvas* canvas = engine::Canvas::Above(*rect)) canvas->Refresh();
    return true;
  };
  if (const auto it = _found.find(name); it != _found.end() && shown(it->second.get()))
    return it->second.get();
  for (engine::RectTransform* rect : _world.FindObjectsOfType<engine::RectTransform>())
    if (shown(rect)) {
      _found[name] = rect;
      return rect;
    }
  return nullptr;
}

void UiClicker::Click(const std::string& name) {
  const engine::RectTransform* rect = Find(name);
  if (!rect) {
    bool exists = false;
    for (const engine::RectTransform* r : _world.FindObjectsOfType<engine::RectTransform>(true))
      exists = exists || r->gameObject().name() == name;
    throw std::runtime_error("cannot click '" + name + "': " +
                             (exists ? "the element is hidden" : "there is no such element"));
  }
  const engine::Vector2 centre = rect->screenRect().center();
  _events.InjectPointer(kPointer, centre, true);
  _events.InjectPointer(kPointer, centre, false);
  _world.log().Info("Clicked {} at ({:.0f}, {:.0f})", name, centre.x, centre.y);
  onClick.Raise(name);
}

void UiClicker::Press(engine::Vector2 at) {
  if (_pressed) Release();
  _pressed = true;
  _at = at;
  _events.InjectPointer(kPointer, at, true);
  onPointer.Raise(at, true);
}

void UiClicker::Release() {
  if (!_pressed) return;
  _pressed = false;
  _events.InjectPointer(kPointer, _at, false);
  onPointer.Raise(_at, false);
}
