/*
 * Marks the canvas above, if there is one, dirty when the mask goes on or off.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/ui/Canvas.h"

namespace engine {

void RectMask2D::OnEnable() {
  if (Canvas* canvas = Canvas::Above(*this)) canvas->SetDirty();
}

void RectMask2D::OnDisable() {
  if (Canvas* canvas = Canvas::Above(*this)) canvas->SetDirty();
}

}  // namespace engine
