#pragma once

#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "engine/math/Vector2.h"

namespace uigen {

using engine::Json;
using engine::Vector2;

// One object of the boot scene being written: name, active flag, its rectangle when it is a
// UI object, components and children, in the layout the scene loader reads. A node knows its
// place in the tree, so other components can refer to it by path.
class UiNode {
 public:
  explicit UiNode(std::string name, const UiNode* parent = nullptr)
      : _name(std::move(name)), _parent(parent) {}
  UiNode(const UiNode&) = delete;
  UiNode& operator=(const UiNode&) = delete;

  // The rectangle; any of these makes the node a UI object. Positions are y up, from the
  // anchors' reference point to the pivot.
  UiNode& Anchors(Vector2 min, Vector2 max);
  UiNode& Pivot(Vector2 pivot);
  UiNode& At(Vector2 position);
  UiNode& Size(Vector2 size);
  // Anchor, pivot and reference point at one fraction of the parent (0,1 top-left, 1,0
  // bottom-right...), `position` from there, fixed `size`.
  UiNode& Place(Vector2 anchor, Vector2 position, Vector2 size);
  // Stretched over the parent, `inset` units inside each edge.
  UiNode& Fill(float inset = 0);
  // Stretched across the parent's width (inset at both sides), `height` high, its top
  // `top` units below the parent's top.
  UiNode& Row(float top, float height, float inset = 0);
  UiNode& Turn(float degrees);
  UiNode& Inactive();

  UiNode& Add(Json component);
  // The last added component of that type, to fill in fields once the nodes it refers to
  // exist. Throws std::logic_error when there is none.
  Json& Component(std::string_view type);
  UiNode& Child(std::string name);

  const std::string& name() const { return _name; }
  // "Game/UI/MenuUIScreen/Canvas/..."
  std::string Path() const;
  Json ToJson() const;

 private:
  struct Rect {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 position;
    Vector2 size{100, 100};
  };
  Rect& rect();

  std::string _name;
  const UiNode* _parent;
  bool _active = true;
  float _turn = 0;
  std::optional<Rect> _rect;
  std::vector<Json> _components;
  std::list<UiNode> _children;  // a list: a returned child stays put as siblings are added
};

}  // namespace uigen
