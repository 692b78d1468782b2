#pragma once

#include <memory>

#include "engine/scene/AssetRef.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

// An image on a canvas: a sprite (or plain colour without one) filling its rectangle, or a
// part of it for bars and timers. (engine::Image is the pixel buffer, hence the name.)
class UiImage : public Graphic {
  FLAGFALL_REFLECT(UiImage, Graphic, _sprite, _type, _fillMethod, _fillAmount, _fillOrigin,
                   _fillClockwise, _preserveAspect)

 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Fill origins: horizontal 0 left, 1 right; vertical 0 bottom, 1 top;
  // radial 0 bottom, 1 right, 2 top, 3 left.

  const AssetRef<Sprite>& sprite() const { return _sprite; }
  void SetSprite(AssetRef<Sprite> sprite);
  void SetSprite(std::shared_ptr<const Sprite> sprite);
  Type type() const { return _type; }
  void SetType(Type t);
  FillMethod fillMethod() const { return _fillMethod; }
  void SetFillMethod(FillMethod m);
  float fillAmount() const { return _fillAmount; }
  // Clamped to 0..1.
  void SetFillAmount(float amount);
  int fillOrigin() const { return _fillOrigin; }
  void SetFillOrigin(int origin);
  bool fillClockwise() const { return _fillClockwise; }
  void SetFillClockwise(bool clockwise);
  // Fits the sprite into the rectangle, centred, keeping its proportions (icons).
  bool preserveAspect() const { return _preserveAspect; }
  void SetPreserveAspect(bool v);
  // Sizes the rectangle to the sprite's pixels.
  void SetNativeSize();

  void Populate(UiMeshBuilder& builder, const Rect& pixels, const Color& color,
                float pixelsPerUnit) const override;

 private:
  void PopulateRadial(UiMeshBuilder& builder, const Rect& pixels, Rect uv, Color32 color) const;

  AssetRef<Sprite> _sprite;
  Type _type = Type::Simple;
  FillMethod _fillMethod = FillMethod::Horizontal;
  float _fillAmount = 1;
  int _fillOrigin = 0;
  bool _fillClockwise = true;
  bool _preserveAspect = false;
};

}  // namespace engine
