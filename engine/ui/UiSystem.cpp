/*
 * Keeps two lists of canvases: the registered ones, and the outermost ones derived from them in
 * sort order. Adding, removing or re-sorting only clears a flag, and canvases() rebuilds the
 * derived list when next asked. Drawing and raycasting both start with RefreshAll, which goes
 * through canvases(), so they can then read the derived list directly.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

namespace engine {

void UiSystem::AddCanvas(Canvas& canvas) {
  if (std::find(_canvases.begin(), _canvases.end(), &canvas) == _canvases.end())
    _canvases.emplace_back(&canvas);
  _sorted = false;
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
  std::erase_if(_canvases, [&](const Ref<Canvas>& c) { return !c || c == &canvas; });
  _sorted = false;
}

void UiSystem::SortCanvases() {
  _sorted = false;
}

const std::vector<Ref<Canvas>>& UiSystem::canvases() {
  // A canvas inside another draws as part of it; moving one under another is noticed here.
  const bool stale = std::any_of(_outermost.begin(), _outermost.end(), [](const Ref<Canvas>& c) {
    return !c || Canvas::Above(*c) != c.get();
  });
  if (_sorted && !stale) return _outermost;
  // Dead references must go first: the loop below dereferences every entry without a check.
  std::erase_if(_canvases, [](const Ref<Canvas>& c) { return !c; });
  _outermost.clear();
  for (const Ref<Canvas>& c : _canvases)
    if (Canvas::Above(*c) == c.get()) _outermost.push_back(c);
  // Stable, so equal sort orders keep registration order: A, B, C with orders 1, 0, 1 become B, A,
  // C.
  std::stable_sort(
      _outermost.begin(), _outermost.end(),
      [](const Ref<Canvas>& a, const Ref<Canvas>& b) { return a->sortOrder() < b->sortOrder(); });
  _sorted = true;
  return _outermost;
}

std::shared_ptr<const Font> UiSystem::DefaultFont(bool bold) {
  std::shared_ptr<const Font>& font = bold ? _defaultBoldFont : _defaultFont;
  if (!font) font = Font::LoadDefault(_world.assets(), bold);
  return font;
}

void UiSystem::RefreshAll() {
  for (const Ref<Canvas>& c : canvases())
    if (Canvas* canvas = c.get()) canvas->Refresh();
}

void UiSystem::CollectDrawData(std::vector<const UiDrawData*>& out) {
  out.clear();
  RefreshAll();
  for (const Ref<Canvas>& c : _outermost)
    if (c) out.push_back(&c->drawData());
}

void UiSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out) {
  out.clear();
  RefreshAll();
  for (auto it = _outermost.rbegin(); it != _outermost.rend(); ++it) {
    Canvas* canvas = it->get();
    if (!canvas) continue;
    const auto& nodes = canvas->nodes();
    const auto& graphics = canvas->graphics();
    // The test comes before the decrement, so the unsigned index stops at zero: three graphics
    // give 2, 1, 0.
    for (std::size_t i = graphics.size(); i-- > 0;) {
      Graphic* g = graphics[i].graphic;
      const CanvasNode& node = nodes[graphics[i].node];
      if (!g->enabled() || !g->raycastTarget() || !node.blocksRaycasts) continue;
      // The rectangle is in layout space, so the point is mapped back through the node's turns;
      // the clip below takes the screen point unchanged.
      if (!node.pixels.Contains(node.toScreen.Invert(screenPoint))) continue;
      if (node.clipped && !node.clip.Contains(screenPoint)) continue;
      out.push_back({node.object, g, canvas, canvas->sortOrder(), static_cast<int>(i)});
    }
  }
}

std::vector<RaycastResult> UiSystem::RaycastAll(Vector2 screenPoint) {
  std::vector<RaycastResult> out;
  RaycastAll(screenPoint, out);
  return out;
}

}  // namespace engine
