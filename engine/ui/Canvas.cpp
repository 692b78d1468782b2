/*
 * Keeps one canvas laid out and turned into draw data. Setters raise a dirty flag, and a refresh
 * also compares a hash of the object tree with the previous one; if either shows a change, layout
 * fills the node and graphic lists and the drawing pass turns them into vertices and commands.
 * Layout has to run first, because each graphic entry holds an index into the nodes. Enabling and
 * disabling add the canvas to the world's UiSystem and remove it again, when there is one.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/scene/World.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiMeshBuilder.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Canvas::SetReferenceResolution(Vector2 v) {
  _referenceResolution = v;
  SetDirty();
}
void Canvas::SetMatchWidthOrHeight(float v) {
  _matchWidthOrHeight = v;
  SetDirty();
}
void Canvas::SetSortOrder(int v) {
  _sortOrder = v;
  SetDirty();
  if (UiSystem* ui = world().GetSubsystem<UiSystem>()) ui->SortCanvases();
}
void Canvas::SetScaleWithScreenSize(bool v) {
  _scaleWithScreenSize = v;
  SetDirty();
}

float Canvas::scaleFactor() const {
  if (!_scaleWithScreenSize || _referenceResolution.x <= 0 || _referenceResolution.y <= 0) return 1;
  const Screen& screen = world().screen();
  if (screen.width <= 0 || screen.height <= 0) return 1;
  // Blended as logarithms so that opposite stretches cancel: a 3840x540 screen against 1920x1080
  // gives 1 and -1, which at a match of 0.5 meet at 0, a factor of 1.
  const float logWidth = std::log2(static_cast<float>(screen.width) / _referenceResolution.x);
  const float logHeight = std::log2(static_cast<float>(screen.height) / _referenceResolution.y);
  return std::exp2(logWidth + (logHeight - logWidth) * _matchWidthOrHeight);
}

Canvas* Canvas::Above(const Component& component) {
  Canvas* found = nullptr;
  // Does not stop at the first canvas: one found further up replaces it, so the outermost is
  // returned.
  for (const Transform* t = &component.transform(); t; t = t->parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>()) found = c;
  return found;
}

void Canvas::OnEnable() {
  SetDirty();
  if (UiSystem* ui = world().GetSubsystem<UiSystem>()) ui->AddCanvas(*this);
}

void Canvas::OnDisable() {
  if (UiSystem* ui = world().GetSubsystem<UiSystem>()) ui->RemoveCanvas(*this);
}

// Everything a refresh would notice without a setter: activation, placement and scale of
// transforms, order and number of children and components, and the screen.
std::uint64_t Canvas::Signature() const {
  std::uint64_t h = 1469598103934665603ull;
  const auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
  const Screen& screen = world().screen();
  mix(static_cast<std::uint64_t>(screen.width) << 32 | static_cast<std::uint32_t>(screen.height));
  const auto visit = [&](auto& self, const GameObject& object) -> void {
    // An inactive object adds nothing, nor does its subtree, so switching it changes the hash; its
    // parent's child count still includes it.
    if (!object.activeInHierarchy()) return;
    const Transform& t = object.transform();
    t.localToWorldMatrix();  // settles the transform so its next change counts again
    mix(reinterpret_cast<std::uintptr_t>(&object));
    mix(t.version());
    mix(object.components().size());
    for (std::size_t i = 0; i < t.childCount(); ++i)
      self(self, t.GetChild(i).gameObject());
    mix(t.childCount());
  };
  visit(visit, gameObject());
  return h;
}

void Canvas::Settle() {
  if (_settledFrame != world().time().frameCount) Refresh();
}

void Canvas::Refresh() {
  // Set first: texts read their rectangles while the draw data is built.
  _settledFrame = world().time().frameCount;
  const std::uint64_t signature = Signature();
  if (!_dirty && signature == _signature) {
    RefreshTextureVersions();
    return;
  }
  _signature = signature;
  // Cleared before the passes, so a SetDirty during them survives until the next refresh.
  _dirty = false;
  UpdateLayout();
  UpdateDrawData();
}

void Canvas::UpdateLayout() {
  const Screen& screen = world().screen();
  const Rect full{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
  CanvasLayout(_nodes, _graphics, _slots).Run(gameObject(), full, scaleFactor());
}

void Canvas::UpdateDrawData() {
  _drawData.Clear();
  _versionSources.clear();
  _drawData.sortOrder = _sortOrder;
  ++_drawData.version;
  UiMeshBuilder builder(_drawData, _versionSources);
  for (const CanvasGraphic& entry : _graphics) {
    const Graphic& g = *entry.graphic;
    if (!g.enabled()) continue;
    const CanvasNode& node = _nodes[entry.node];
    Color color = g.color() * g.tint();
    color.a *= node.alpha;
    if (color.a <= 0) continue;  // hidden panels cost nothing to draw
    if (node.clipped && (node.clip.width <= 0 || node.clip.height <= 0)) continue;
    builder.SetClip(node.clipped, node.clip);
    // Graphics are built from the unturned rectangle; only the vertices appended from here on are
    // then moved to their turned place on screen.
    const std::size_t first = _drawData.vertices.size();
    g.Populate(builder, node.pixels, color, node.pixelsPerUnit.y);
    if (!node.toScreen.identity)
      for (std::size_t i = first; i < _drawData.vertices.size(); ++i) {
        UiVertex& v = _drawData.vertices[i];
        const Vector2 p = node.toScreen.Apply({v.x, v.y});
        v.x = p.x;
        v.y = p.y;
      }
  }
  RefreshTextureVersions();  // glyphs added while building changed their pages
}

void Canvas::RefreshTextureVersions() {
  // Sources are matched to commands by index; a command with a null source keeps the version it
  // has.
  for (std::size_t i = 0; i < _drawData.commands.size(); ++i)
    if (const std::uint64_t* source = _versionSources[i])
      _drawData.commands[i].textureVersion = *source;
}

}  // namespace engine
