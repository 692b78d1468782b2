/*
 * Finds interface elements by name or path and turns clicks and held presses into pointer events.
 * Click and Press both go through Pointer, which injects into the event system at once or, after
 * UseFingers, queues finger events that landing() tracks by frame count. Lookups share a cache
 * whose entries are checked again on each use.
 */
#include "app/UiClicker.h"

#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/input/InputSystem.h"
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
    // A disabled group is passed over, so its ignoreParentGroups does not end the walk either.
    if (!group || !group->isActiveAndEnabled()) continue;
    if (group->alpha() <= 0 || !group->blocksRaycasts()) return true;
    if (group->ignoreParentGroups()) break;
  }
  return false;
}

// "WeaponEntry17/UnlockButton": the last name is the element's, the others name objects above
// it, outermost first.
bool Matches(const engine::GameObject& object, std::string_view path) {
  if (path.find('/') == std::string_view::npos) return object.name() == path;
  std::vector<std::string_view> names;
  for (std::size_t start = 0;;) {
    const std::size_t slash = path.find('/', start);
    names.push_back(path.substr(start, slash == std::string_view::npos ? slash : slash - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  if (object.name() != names.back()) return false;
  const engine::Transform* above = object.transform().parent();
  for (auto it = names.rbegin() + 1; it != names.rend(); ++it) {
    // Objects between two names are skipped, so "A/B" also matches a B inside a panel inside A.
    // Taking the nearest match leaves the most ancestors for the names still to come.
    while (above && above->gameObject().name() != *it)
      above = above->parent();
    if (!above) return false;
    above = above->parent();
  }
  return true;
}

}  // namespace

engine::RectTransform* UiClicker::Find(const std::string& name) const {
  const auto shown = [&](engine::RectTransform* rect) {
    if (!rect || !Matches(rect->gameObject(), name) || !rect->gameObject().activeInHierarchy() ||
        Hidden(rect->gameObject()))
      return false;
    if (engine::Canvas* canvas = engine::Canvas::Above(*rect)) canvas->Refresh();
    return true;
  };
  // A remembered element may since have been hidden, renamed or destroyed, so it must pass the
  // same test again; failing that, the full search runs and replaces the entry. Misses are not
  // remembered.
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
    // This wider search only picks the wording of the error.
    for (const engine::RectTransform* r : _world.FindObjectsOfType<engine::RectTransform>(true))
      exists = exists || Matches(r->gameObject(), name);
    throw std::runtime_error("cannot click '" + name + "': " +
                             (exists ? "the element is hidden" : "there is no such element"));
  }
  const engine::Vector2 centre = rect->screenRect().center();
  // Calls Pointer rather than Press, so listeners get one onClick and no onPointer pair.
  Pointer(centre, true);
  Pointer(centre, false);
  _world.log().Info("Clicked {} at ({:.0f}, {:.0f})", name, centre.x, centre.y);
  onClick.Raise(name);
}

void UiClicker::Press(engine::Vector2 at) {
  // A second press ends the first, keeping presses and releases paired for listeners.
  if (_pressed) Release();
  _pressed = true;
  _at = at;
  Pointer(at, true);
  onPointer.Raise(at, true);
}

void UiClicker::Release() {
  if (!_pressed) return;
  _pressed = false;
  Pointer(_at, false);
  onPointer.Raise(_at, false);
}

void UiClicker::Pointer(engine::Vector2 at, bool pressed) {
  if (!_fingers) {
    _events.InjectPointer(kPointer, at, pressed);
    return;
  }
  _fingers->QueueFinger(kPointer, pressed ? engine::TouchPhase::Began : engine::TouchPhase::Ended,
                        at);
  // Down in the next frame; a release given with it follows a frame later.
  _landedAt = static_cast<long>(_world.time().frameCount) + 2;
}

// A tap queued at frame count 10 sets the mark to 12, so this holds at 10 and 11. Without fingers
// it is false.
bool UiClicker::landing() const {
  return _fingers && static_cast<long>(_world.time().frameCount) < _landedAt;
}
