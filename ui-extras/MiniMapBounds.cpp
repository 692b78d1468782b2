/*
 * Settles two corner points on enabling and works out the box between them afresh on each call, so
 * a moved corner counts at once.
 */
#include "ui-extras/MiniMapBounds.h"

#include <stdexcept>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

void MiniMapBounds::OnEnable() {
  Corner(topRight, 0, "TopRight", {-1, 0, -1});
  Corner(bottomLeft, 1, "BottomLeft", {1, 0, 1});
}

engine::Transform& MiniMapBounds::Corner(engine::Ref<engine::Transform>& corner, std::size_t index,
                                         const char* name, const engine::Vector3& local) {
  if (engine::Transform* set = corner.get()) return *set;
  engine::Transform& own = transform();
  // With a single child, that child becomes the top right corner and the bottom left is made.
  if (own.childCount() > index) {
    corner = &own.GetChild(index);
  } else {
    engine::Transform& made = world().CreateGameObject(name, &own).transform();
    made.SetLocalPosition(local);
    made.SetSiblingIndex(index);
    corner = &made;
  }
  return *corner;
}

engine::Bounds MiniMapBounds::GetWorldRect() const {
  const engine::Transform* top = topRight.get();
  const engine::Transform* bottom = bottomLeft.get();
  if (!top || !bottom)
    throw std::logic_error("'" + gameObject().Path() + "': a corner of the map bounds is gone");
  const engine::Vector3 size = top->position() - bottom->position();
  // Corners at x 30 and -10 give size 40, centre 10 and half size 20; swapped corners would give
  // negative halves.
  return {bottom->position() + size * 0.5f, size * 0.5f};
}
