#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/rendering/Texture.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// A textured quad of `size` metres in the object's x-y plane, or, as a billboard, always
// facing the camera. Alpha-blended; sprites that share a texture are drawn together.
class SpriteRenderer : public Behaviour {
  FLAGFALL_REFLECT(SpriteRenderer, Behaviour, sprite, color, size, billboard)

 public:
  AssetRef<Texture> sprite;  // null: plain colour
  Color color = Color::white();
  Vector2 size{1, 1};
  bool billboard = false;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
