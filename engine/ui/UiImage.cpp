/*
 * Turns a sprite, or plain colour without one, into triangles for its canvas. The property setters
 * store a value and mark the graphic dirty; Populate later reads those fields, fits the rectangle,
 * picks the texture and emits a whole quad, a cropped quad or a fan. Positions and UVs are cut by
 * the same fractions, so a partial fill crops the picture and does not squeeze it.
 */
#include "engine/ui/UiImage.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMeshBuilder.h"

namespace engine {

void UiImage::SetSprite(AssetRef<Sprite> sprite) {
  _sprite = std::move(sprite);
  SetDirty();
}

void UiImage::SetSprite(std::shared_ptr<const Sprite> sprite) {
  SetSprite(AssetRef<Sprite>({}, std::move(sprite)));
}

void UiImage::SetType(Type t) {
  _type = t;
  SetDirty();
}
void UiImage::SetFillMethod(FillMethod m) {
  _fillMethod = m;
  SetDirty();
}
void UiImage::SetFillAmount(float amount) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  // An unchanged amount stops here, so a bar that sets its value every frame does not dirty the
  // graphic each time.
  if (amount == _fillAmount) return;
  _fillAmount = amount;
  SetDirty();
}
void UiImage::SetFillOrigin(int origin) {
  _fillOrigin = origin;
  SetDirty();
}
void UiImage::SetFillClockwise(bool clockwise) {
  _fillClockwise = clockwise;
  SetDirty();
}

void UiImage::SetPreserveAspect(bool v) {
  _preserveAspect = v;
  SetDirty();
}

void UiImage::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !_sprite) return;
  rt->SetAnchors(rt->anchorMin(), rt->anchorMin());
  rt->SetSizeDelta(_sprite->rect().size());
}

void UiImage::Populate(UiMeshBuilder& builder, const Rect& area, const Color& color,
                       float pixelsPerUnit) const {
  const Sprite* sprite = _sprite.get();
  Rect pixels = area;
  if (_preserveAspect && sprite && sprite->rect().height > 0 && area.height != 0) {
    const float aspect = sprite->rect().width / sprite->rect().height;
    // A 200x100 sprite has aspect 2. In a 300x100 area the width shrinks to 200 and x moves in by
    // 50; in a 100x100 area the height shrinks to 50 and y moves up by 25.
    if (area.width / area.height > aspect) {
      pixels.width = area.height * aspect;
      pixels.x = area.x + (area.width - pixels.width) * 0.5f;
    } else {
      pixels.height = area.width / aspect;
      pixels.y = area.y + (area.height - pixels.height) * 0.5f;
    }
  }
  builder.SetTexture(sprite ? &sprite->texture() : nullptr, nullptr);
  // UV rectangle with y up like the screen: y is the bottom edge's v, yMax the top edge's.
  Rect uv{0, 1, 1, -1};
  if (sprite)
    uv = {sprite->u0(), sprite->vBottom(), sprite->u1() - sprite->u0(),
          sprite->vTop() - sprite->vBottom()};
  const Color32 c = color.ToColor32();
  const float fill = std::clamp(_fillAmount, 0.0f, 1.0f);

  if (_type == Type::Simple || fill >= 1.0f) {
    builder.Quad(pixels.min(), pixels.max(), uv.min(), uv.max(), c);
    return;
  }
  if (fill <= 0.0f) return;
  if (_fillMethod == FillMethod::Radial360) {
    PopulateRadial(builder, pixels, uv, c);
    return;
  }
  Rect part = pixels;
  Rect partUv = uv;
  if (_fillMethod == FillMethod::Horizontal) {
    part.width *= fill;
    partUv.width *= fill;
    // From the far end the start moves too: at 0.25 of a 200-wide rectangle the part is 50 wide
    // and begins 150 in, with the UVs shifted by the same share.
    if (_fillOrigin == 1) {
      part.x = pixels.xMax() - part.width;
      partUv.x = uv.xMax() - partUv.width;
    }
  } else {
    part.height *= fill;
    partUv.height *= fill;
    if (_fillOrigin == 1) {
      part.y = pixels.yMax() - part.height;
      partUv.y = uv.yMax() - partUv.height;
    }
  }
  builder.Quad(part.min(), part.max(), partUv.min(), partUv.max(), c);
}

// A fan from the centre over the swept part of the rectangle. The sweep is measured in the
// rectangle's normalised square, so the corners sit at 45-degree steps whatever its shape.
void UiImage::PopulateRadial(UiMeshBuilder& builder, const Rect& pixels, Rect uv,
                             Color32 color) const {
  constexpr float kPi = 3.14159265358979f;
  const float startDegrees[4] = {-90, 0, 90, 180};  // bottom, right, top, left
  const float start = startDegrees[std::clamp(_fillOrigin, 0, 3)];
  const float sweep = (_fillClockwise ? -360.0f : 360.0f) * _fillAmount;

  // A point on the square's border in -1..1 for an angle, mapped into the rectangle.
  const auto place = [&](float degrees) {
    const float a = degrees * kPi / 180.0f;
    const float cx = std::cos(a), cy = std::sin(a);
    // Dividing by the larger component pushes the circle's point out to the square: 45 degrees
    // gives (1, 1), the top-right corner.
    const float m = std::max(std::abs(cx), std::abs(cy));
    const Vector2 n{cx / m * 0.5f + 0.5f, cy / m * 0.5f + 0.5f};
    return builder.Vertex({pixels.x + n.x * pixels.width, pixels.y + n.y * pixels.height},
                          {uv.x + n.x * uv.width, uv.y + n.y * uv.height}, color);
  };
  const std::uint32_t centre = builder.Vertex(pixels.center(), uv.center(), color);
  // Break the sweep at every corner it passes, so each slice is a straight border piece.
  std::uint32_t previous = place(start);
  const float step = sweep > 0 ? 1.0f : -1.0f;
  const float end = start + sweep;
  // Finds the corner at or below the start; the loops below then move to the first one strictly
  // past it in the sweep's direction. Clockwise from the bottom (-90) at 0.5, the end is -270 and
  // the corners are -135 and -225, so three slices cover the left half.
  float corner = 45.0f + 90.0f * std::floor((start - 45.0f) / 90.0f);
  if (step > 0) {
    while (corner <= start)
      corner += 90.0f;
  } else {
    corner += 90.0f;
    while (corner >= start)
      corner -= 90.0f;
  }
  for (;; corner += 90.0f * step) {
    const bool last = step > 0 ? corner >= end : corner <= end;
    const std::uint32_t next = place(last ? end : corner);
    // Swapping the last two indices keeps one winding for both sweep directions.
    if (step > 0)
      builder.Triangle(centre, previous, next);
    else
      builder.Triangle(centre, next, previous);
    previous = next;
    if (last) break;
  }
}

}  // namespace engine
