/*
 * Walks an object tree from its canvas root and works out where everything lies in screen pixels.
 * Each visit gathers the object's components, derives its rectangle from the parent's or from a
 * layout group's slot, adds its turn and mask to the inherited state, records a node and then
 * descends. Parents therefore precede their children in the node list, and graphics come out in
 * hierarchy order. The slot list is shared by all nested layout groups and used as a stack.
 */
#include "engine/ui/CanvasLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void CanvasLayout::Run(GameObject& root, const Rect& screen, float scaleFactor) {
  _nodes.clear();
  _graphics.clear();
  _slots.clear();
  _canvas = root.GetComponent<Canvas>();
  // The root takes the whole screen as its rectangle; its own anchors, scale and rotation are not
  // applied.
  Visit(root, screen, {scaleFactor, scaleFactor}, GroupState{}, nullptr, true);
  _canvas = nullptr;
}

void CanvasLayout::Visit(GameObject& object, const Rect& parentPixels, Vector2 parentUnit,
                         const GroupState& parent, const Rect* placed, bool root) {
  if (!object.activeInHierarchy()) return;

  RectTransform* rt = nullptr;
  const LayoutGroup* layoutGroup = nullptr;
  bool masks = false;
  GroupState state = parent;
  // The index this object's node will get when it is pushed below; no other node may be added in
  // between, or its graphics would point at the wrong one.
  const auto index = static_cast<std::uint32_t>(_nodes.size());
  for (const auto& c : object.components()) {
    Component* component = c.get();
    if (auto* r = dynamic_cast<RectTransform*>(component)) {
      rt = r;
    } else if (auto* g = dynamic_cast<Graphic*>(component)) {
      _graphics.push_back({g, index});
    } else if (auto* group = dynamic_cast<const CanvasGroup*>(component)) {
      if (!group->enabled()) continue;
      if (group->ignoreParentGroups()) state = GroupState{};
      // Alphas multiply down the tree: a group at 0.5 inside another at 0.5 leaves 0.25.
      state.alpha *= group->alpha();
      state.interactable = state.interactable && group->interactable();
      state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts();
    } else if (auto* lg = dynamic_cast<const LayoutGroup*>(component)) {
      if (lg->enabled()) layoutGroup = lg;
    } else if (auto* mask = dynamic_cast<const RectMask2D*>(component)) {
      masks = masks || mask->enabled();
    }
  }

  Rect pixels = parentPixels;
  Vector2 unit = parentUnit;
  if (rt && !root) {
    const Vector3 s3 = object.transform().localScale();
    const Vector2 scale{s3.x, s3.y};
    Vector2 pivotPoint;
    Vector2 size;
    if (placed) {
      size = placed->size();
      pivotPoint = placed->min() + Vector2::Scale(size, rt->_pivot);
    } else {
      const Vector2 anchorMin =
          parentPixels.min() + Vector2::Scale(rt->_anchorMin, parentPixels.size());
      const Vector2 anchorMax =
          parentPixels.min() + Vector2::Scale(rt->_anchorMax, parentPixels.size());
      // For a parent 200 pixels wide from 0, anchors 0.25 and 0.75 span 100; a size delta of -20
      // at 1.5 pixels per unit makes the size 70, and with pivot 0.5 and no offset the left edge
      // lands at 65.
      const Vector2 span = anchorMax - anchorMin;
      size = span + Vector2::Scale(rt->_sizeDelta, parentUnit);
      pivotPoint = anchorMin + Vector2::Scale(span, rt->_pivot) +
                   Vector2::Scale(rt->_anchoredPosition, parentUnit);
    }
    // Scaling happens about the pivot, which stays put: at scale 2 those 70 pixels become 140 and
    // the left edge moves to 30.
    size = Vector2::Scale(size, scale);
    unit = Vector2::Scale(parentUnit, scale);
    const Vector2 min = pivotPoint - Vector2::Scale(size, rt->_pivot);
    pixels = {min.x, min.y, size.x, size.y};
  }
  if (rt) {
    rt->_screenRect = pixels;
    rt->_pixelsPerUnit = unit;
    if (rt->_layoutCanvas.get() != _canvas) rt->_layoutCanvas = _canvas;
  }
  // A turn about the z axis turns the object and everything below it about its pivot.
  const Quaternion q = object.transform().localRotation();
  if (!root && (q.z != 0 || q.x != 0 || q.y != 0)) {
    // For a turn purely about z, z and w are the sine and cosine of half the angle, so equal
    // positive values give 90 degrees.
    const float degrees = 2.0f * std::atan2(q.z, q.w) * 180.0f / 3.14159265358979f;
    const Vector2 pivot =
        rt ? pixels.min() + Vector2::Scale(pixels.size(), rt->_pivot) : pixels.center();
    if (std::abs(degrees) > 1e-4f) state.toScreen = state.toScreen.Turned(degrees, pivot);
  }
  if (masks) {
    // Scissor rectangles are upright: a turned mask clips to its bounds on screen.
    const Vector2 corners[4] = {
        state.toScreen.Apply(pixels.min()), state.toScreen.Apply({pixels.xMax(), pixels.yMin()}),
        state.toScreen.Apply(pixels.max()), state.toScreen.Apply({pixels.xMin(), pixels.yMax()})};
    Vector2 lo = corners[0], hi = corners[0];
    for (const Vector2& p : corners) {
      lo = Vector2::Min(lo, p);
      hi = Vector2::Max(hi, p);
    }
    const Rect own = Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
    if (state.clipped) {
      const float x0 = std::max(own.xMin(), state.clip.xMin());
      const float y0 = std::max(own.yMin(), state.clip.yMin());
      // Held at or above the left edge so that masks that don't overlap give an empty clip, not a
      // negative width: 0..10 within 20..30 becomes 20..20.
      const float x1 = std::max(x0, std::min(own.xMax(), state.clip.xMax()));
      const float y1 = std::max(y0, std::min(own.yMax(), state.clip.yMax()));
      state.clip = Rect::MinMaxRect(x0, y0, x1, y1);
    } else {
      state.clip = own;
    }
    state.clipped = true;
  }
  _nodes.push_back({&object, rt, pixels, unit, state.alpha, state.interactable,
                    state.blocksRaycasts, state.clipped, state.clip, state.toScreen});

  const Transform& t = object.transform();
  const std::size_t childCount = t.childCount();
  if (!layoutGroup) {
    for (std::size_t i = 0; i < childCount; ++i)
      Visit(t.GetChild(i).gameObject(), pixels, unit, state, nullptr, false);
    return;
  }

  // The group places its active children with rect transforms; the others keep anchors.
  const std::size_t base = _slots.size();
  for (std::size_t i = 0; i < childCount; ++i) {
    GameObject& child = t.GetChild(i).gameObject();
    if (!child.activeInHierarchy()) continue;
    // Only active children with a rect transform get a slot, in child order; the second loop
    // relies on that order to pair them up again.
    if (RectTransform* childRect = child.GetComponent<RectTransform>())
      _slots.push_back({childRect, childRect->_sizeDelta, {}});
  }
  layoutGroup->Arrange(pixels, unit,
                       std::span<LayoutSlot>(_slots.data() + base, _slots.size() - base));
  std::size_t slot = base;
  for (std::size_t i = 0; i < childCount; ++i) {
    GameObject& child = t.GetChild(i).gameObject();
    if (slot < _slots.size() && _slots[slot].rect == child.GetComponent<RectTransform>() &&
        child.activeInHierarchy()) {
      // Copied, because a nested group may grow the slot list during the visit and move its
      // storage.
      const Rect placedRect = _slots[slot++].placed;
      Visit(child, pixels, unit, state, &placedRect, false);
    } else {
      Visit(child, pixels, unit, state, nullptr, false);
    }
  }
  // Drops this group's slots, leaving those of the groups above it as they were.
  _slots.resize(base);
}

}  // namespace engine
