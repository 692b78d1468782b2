#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class RectTransform;
class UiMeshBuilder;

// Something a canvas draws in its rectangle: an image or a text. It is hit by pointer
// raycasts while it is a raycast target.
class Graphic : public Behaviour {
  FLAGFALL_REFLECT(Graphic, Behaviour, _color, _raycastTarget)

 public:
  Color color() const { return _color; }
  void SetColor(const Color& c);
  float alpha() const { return _color.a; }
  void SetAlpha(float a);
  bool raycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool v);
  // The tint of a control's state (pressed, disabled); multiplies the colour, never saved.
  Color tint() const { return _tint; }
  void SetTint(const Color& c);

  RectTransform* rectTransform() const;
  // Tells the canvas above to rebuild.
  void SetDirty() const;

  // Adds the graphic's triangles for its rectangle in pixels, with its final colour (colour,
  // tint and canvas-group alpha) and the canvas's pixels per unit.
  virtual void Populate(UiMeshBuilder& builder, const Rect& pixels, const Color& color,
                        float pixelsPerUnit) const = 0;

  void OnEnable() override;
  void OnDisable() override;

 private:
  Color _color = Color::white();
  bool _raycastTarget = true;
  Color _tint = Color::white();
};

}  // namespace engine
