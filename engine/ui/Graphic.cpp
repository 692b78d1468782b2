/*
 * Holds a graphic's look and marks the canvas above it for a rebuild when that look, its raycast
 * flag or its enabled state changes.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::SetColor(const Color& c) {
  // An exact comparison, so setting the same colour every frame, also through SetAlpha, causes no
  // rebuild.
  if (c.r == _color.r && c.g == _color.g && c.b == _color.b && c.a == _color.a) return;
  _color = c;
  SetDirty();
}

void Graphic::SetAlpha(float a) {
  Color c = _color;
  c.a = a;
  SetColor(c);
}

void Graphic::SetRaycastTarget(bool v) {
  _raycastTarget = v;
  SetDirty();
}

void Graphic::SetTint(const Color& c) {
  if (c.r == _tint.r && c.g == _tint.g && c.b == _tint.b && c.a == _tint.a) return;
  _tint = c;
  SetDirty();
}

RectTransform* Graphic::rectTransform() const {
  return GetComponent<RectTransform>();
}

void Graphic::SetDirty() const {
  // With no canvas above there is nothing to rebuild, and the call does nothing.
  if (Canvas* canvas = Canvas::Above(*this)) canvas->SetDirty();
}

void Graphic::OnEnable() {
  SetDirty();
}
void Graphic::OnDisable() {
  SetDirty();
}

}  // namespace engine
