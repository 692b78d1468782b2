#pragma once

#include <memory>
#include <string>

#include "engine/core/Image.h"
#include "engine/math/Rect.h"

namespace engine {

class Assets;

// A picture for the interface: a rectangle of an image. Asset files are either an image
// ("sprites/icon.png", the whole picture) or a JSON sheet entry
// {"image": "sprites/sheet.png", "rect": [x, y, width, height]} in pixels from the image's
// top-left corner.
class Sprite {
 public:
  Sprite(std::shared_ptr<const Image> texture, Rect rect);
  // The whole image.
  explicit Sprite(std::shared_ptr<const Image> texture);

  const Image& texture() const { return *_texture; }
  const std::shared_ptr<const Image>& sharedTexture() const { return _texture; }
  const Rect& rect() const { return _rect; }
  // Texture coordinates of the rectangle's corners (v = 0 at the image's first row).
  float u0() const;
  float u1() const;
  float vTop() const;
  float vBottom() const;

  // The asset loader: throws LoadError naming the file.
  static std::shared_ptr<Sprite> Load(Assets& assets, const std::string& assetPath);

 private:
  std::shared_ptr<const Image> _texture;
  Rect _rect;
};

}  // namespace engine
