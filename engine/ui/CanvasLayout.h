#pragma once

#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/CanvasNode.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class Canvas;
class GameObject;

// The layout pass of one canvas: walks its active objects parents first, gives every rect
// transform its screen rectangle (from its anchors, or from its parent's layout group),
// combines the canvas groups, and lists the nodes and graphics in draw order. The vectors
// are the canvas's own and keep their capacity, so a steady screen allocates nothing.
class CanvasLayout {
 public:
  CanvasLayout(std::vector<CanvasNode>& nodes, std::vector<CanvasGraphic>& graphics,
               std::vector<LayoutSlot>& slots)
      : _nodes(nodes), _graphics(graphics), _slots(slots) {}

  void Run(GameObject& root, const Rect& screen, float scaleFactor);

 private:
  struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;
    UiAffine toScreen;
  };

  void Visit(GameObject& object, const Rect& parentPixels, Vector2 parentUnit,
             const GroupState& parent, const Rect* placed, bool root);

  Canvas* _canvas = nullptr;  // the root's, for this run only
  std::vector<CanvasNode>& _nodes;
  std::vector<CanvasGraphic>& _graphics;
  std::vector<LayoutSlot>& _slots;
};

}  // namespace engine
