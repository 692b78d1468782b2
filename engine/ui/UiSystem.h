#pragma once

#include <memory>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Subsystem.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/UiDrawData.h"

namespace engine {

class Canvas;
class Font;
class World;

// The canvases of a world: keeps them in sort order, brings their layout and draw data up to
// date when they are drawn or a pointer is tested (only those that changed), and answers which
// UI objects lie under a screen point. A frame without a picture lays nothing out unless a
// rectangle is read (RectTransform settles its canvas then).
class UiSystem : public Subsystem {
 public:
  explicit UiSystem(World& world) : _world(world) {}

  // The draw data of every active canvas, back to front (increasing sort order), after
  // refreshing them. The pointers stay valid until the next refresh or canvas change.
  void CollectDrawData(std::vector<const UiDrawData*>& out);

  // Every raycast target under a screen point (pixels, origin bottom-left, y up), front to
  // back: canvases by decreasing sort order, then reverse draw order. Objects whose canvas
  // groups do not block raycasts are passed through.
  void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out);
  std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);

  // Active outermost canvases in sort order.
  const std::vector<Ref<Canvas>>& canvases();

  // The font of texts that name none (regular or bold), loaded once; throws LoadError naming
  // the file.
  std::shared_ptr<const Font> DefaultFont(bool bold = false);

  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);
  void SortCanvases();
  World& world() const { return _world; }
  // Brings every canvas up to date now (tests that read layouts between frames).
  void RefreshAll();

 private:
  World& _world;
  std::vector<Ref<Canvas>> _canvases;
  std::vector<Ref<Canvas>> _outermost;
  bool _sorted = false;
  std::shared_ptr<const Font> _defaultFont;
  std::shared_ptr<const Font> _defaultBoldFont;
};

}  // namespace engine
