/*
 * Builds a tree of scene objects through chained setters and turns it into JSON. The layout
 * helpers all reduce to the same few rectangle fields, and the first one called on a node creates
 * its rectangle. ToJson then walks from a node down through its children, leaving out values that
 * equal the defaults.
 */
#include "UiNode.h"

#include <cmath>
#include <stdexcept>

namespace uigen {

namespace {

// Two decimals at most: layouts are on the grid, fractions are halves and quarters.
Json Number(float v) {
  const double rounded = std::round(static_cast<double>(v) * 100.0) / 100.0;
  // A whole result becomes an integer: 64.0 is written as 64, while 0.125 rounds to 0.13.
  if (rounded == std::floor(rounded)) return static_cast<long long>(rounded);
  return rounded;
}

Json Pair(Vector2 v) {
  return Json::array({Number(v.x), Number(v.y)});
}

}  // namespace

UiNode::Rect& UiNode::rect() {
  if (!_rect) _rect.emplace();
  return *_rect;
}

UiNode& UiNode::Anchors(Vector2 min, Vector2 max) {
  rect().anchorMin = min;
  rect().anchorMax = max;
  return *this;
}

UiNode& UiNode::Pivot(Vector2 pivot) {
  rect().pivot = pivot;
  return *this;
}

UiNode& UiNode::At(Vector2 position) {
  rect().position = position;
  return *this;
}

UiNode& UiNode::Size(Vector2 size) {
  rect().size = size;
  return *this;
}

UiNode& UiNode::Place(Vector2 anchor, Vector2 position, Vector2 size) {
  return Anchors(anchor, anchor).Pivot(anchor).At(position).Size(size);
}

UiNode& UiNode::Fill(float inset) {
  // With the anchors on opposite corners, size is added to the parent's own, so an inset of 24
  // gives -48, 24 off each edge.
  return Anchors({0, 0}, {1, 1}).Pivot({0.5f, 0.5f}).At({0, 0}).Size({-2 * inset, -2 * inset});
}

UiNode& UiNode::Row(float top, float height, float inset) {
  return Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).At({0, -top}).Size({-2 * inset, height});
}

UiNode& UiNode::Turn(float degrees) {
  _turn = degrees;
  return *this;
}

UiNode& UiNode::Inactive() {
  _active = false;
  return *this;
}

UiNode& UiNode::Add(Json component) {
  _components.push_back(std::move(component));
  return *this;
}

Json& UiNode::Component(std::string_view type) {
  // Searched from the back so the newest of several wins. The reference points into a vector, so a
  // later Add on this node can invalidate it.
  for (auto it = _components.rbegin(); it != _components.rend(); ++it)
    if ((*it)["type"] == type) return *it;
  throw std::logic_error("uigen: " + Path() + " has no " + std::string(type));
}

UiNode& UiNode::Child(std::string name) {
  return _children.emplace_back(std::move(name), this);
}

std::string UiNode::Path() const {
  return _parent ? _parent->Path() + "/" + _name : _name;
}

Json UiNode::ToJson() const {
  Json o = {{"name", _name}};
  if (!_active) o["active"] = false;
  if (_turn != 0) o["transform"] = {{"rotation", Json::array({0, 0, Number(_turn)})}};
  Json components = Json::array();
  if (_rect) {
    // A fresh Rect supplies the values to compare with, so changing a default in the header also
    // changes which fields are written. An untouched field is dropped, but the RectTransform entry
    // itself stays and comes before the added components.
    const Rect defaults;
    Json r = {{"type", "RectTransform"}};
    if (!(_rect->anchorMin == defaults.anchorMin)) r["_anchorMin"] = Pair(_rect->anchorMin);
    if (!(_rect->anchorMax == defaults.anchorMax)) r["_anchorMax"] = Pair(_rect->anchorMax);
    if (!(_rect->pivot == defaults.pivot)) r["_pivot"] = Pair(_rect->pivot);
    if (!(_rect->position == defaults.position)) r["_anchoredPosition"] = Pair(_rect->position);
    if (!(_rect->size == defaults.size)) r["_sizeDelta"] = Pair(_rect->size);
    components.push_back(std::move(r));
  }
  for (const Json& c : _components)
    components.push_back(c);
  if (!components.empty()) o["components"] = std::move(components);
  if (!_children.empty()) {
    Json children = Json::array();
    for (const UiNode& child : _children)
      children.push_back(child.ToJson());
    o["children"] = std::move(children);
  }
  return o;
}

}  // namespace uigen
