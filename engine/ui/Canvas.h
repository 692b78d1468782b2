#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/CanvasNode.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiDrawData.h"

namespace engine {

class UiSystem;

// The root of a screen overlay: its objects are laid out in screen pixels, scaled from a
// reference resolution, and drawn in hierarchy order over the 3D view. Canvases draw in
// increasing sort order. A canvas below another canvas is part of the outer one.
//
// Nothing is recomputed while nothing changes: setters of the UI components mark the canvas
// dirty, and a cheap walk per refresh notices objects that were activated, moved, reordered,
// added or destroyed.
class Canvas : public Behaviour {
  FLAGFALL_REFLECT(Canvas, Behaviour, _referenceResolution, _matchWidthOrHeight, _sortOrder,
                   _scaleWithScreenSize)

 public:
  Vector2 referenceResolution() const { return _referenceResolution; }
  void SetReferenceResolution(Vector2 v);
  // 0 scales with the screen's width, 1 with its height, between them on a log scale.
  float matchWidthOrHeight() const { return _matchWidthOrHeight; }
  void SetMatchWidthOrHeight(float v);
  int sortOrder() const { return _sortOrder; }
  void SetSortOrder(int v);
  // Off: one canvas unit is one pixel.
  bool scaleWithScreenSize() const { return _scaleWithScreenSize; }
  void SetScaleWithScreenSize(bool v);
  // Pixels per canvas unit for the current screen.
  float scaleFactor() const;

  void SetDirty() { _dirty = true; }
  // Lays out and rebuilds the draw data if anything changed since the last refresh.
  void Refresh();
  // Refreshes unless that was done in this frame already: for those who read rectangles, so
  // that a frame without a picture lays out only the canvases someone looks into, and those
  // once.
  void Settle();
  // The passes, for tests and benchmarks: they run whether or not anything changed.
  void UpdateLayout();
  void UpdateDrawData();

  const UiDrawData& drawData() const { return _drawData; }
  const std::vector<CanvasNode>& nodes() const { return _nodes; }
  const std::vector<CanvasGraphic>& graphics() const { return _graphics; }

  // The outermost canvas above a component's object (or on it), or null.
  static Canvas* Above(const Component& component);

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::uint64_t Signature() const;
  void RefreshTextureVersions();

  Vector2 _referenceResolution{1920, 1080};
  float _matchWidthOrHeight = 0.5f;
  int _sortOrder = 0;
  bool _scaleWithScreenSize = true;

  bool _dirty = true;
  std::int64_t _settledFrame = -1;
  std::uint64_t _signature = 0;
  std::vector<CanvasNode> _nodes;
  std::vector<CanvasGraphic> _graphics;
  std::vector<LayoutSlot> _slots;
  UiDrawData _drawData;
  // Where each command's texture version lives now (font pages grow while cached).
  std::vector<const std::uint64_t*> _versionSources;
};

}  // namespace engine
