/*
 * Cuts a rectangle out of a shared image and gives its corners as texture coordinates. Load takes
 * either a picture, used whole, or a JSON entry that names a picture and optionally a rectangle.
 * An entry is checked step by step, and each failed check throws before a sprite is made.
 */
#include "engine/ui/Sprite.h"

#include "engine/core/LoadError.h"
#include "engine/scene/Assets.h"

namespace engine {

Sprite::Sprite(std::shared_ptr<const Image> texture, Rect rect)
    : _texture(std::move(texture)), _rect(rect) {}

// The pointer is copied, not moved, because the same argument list still reads the size through
// it; it must not be null.
Sprite::Sprite(std::shared_ptr<const Image> texture)
    : Sprite(texture, Rect{0, 0, static_cast<float>(texture->width()),
                           static_cast<float>(texture->height())}) {}

// A rectangle at x 32, 32 wide, in an image 128 wide runs from 0.25 to 0.5. An image without width
// yields 0 to 1 instead of dividing by zero.
float Sprite::u0() const {
  return _texture->width() ? _rect.x / _texture->width() : 0;
}
float Sprite::u1() const {
  return _texture->width() ? _rect.xMax() / _texture->width() : 1;
}
float Sprite::vTop() const {
  return _texture->height() ? _rect.y / _texture->height() : 0;
}
float Sprite::vBottom() const {
  return _texture->height() ? _rect.yMax() / _texture->height() : 1;
}

std::shared_ptr<Sprite> Sprite::Load(Assets& assets, const std::string& assetPath) {
  const bool sheet = assetPath.size() > 5 && assetPath.ends_with(".json");
  if (!sheet)
    return std::make_shared<Sprite>(
        std::make_shared<const Image>(Image::LoadRgba(assets.Resolve(assetPath))));

  const Json json = assets.ReadJson(assetPath);
  const auto fail = [&](const std::string& what) { throw LoadError(assetPath + ": " + what); };
  if (!json.is_object() || !json.contains("image") || !json["image"].is_string())
    fail("expected an object with \"image\": an image path");
  const std::string imagePath = json["image"].get<std::string>();
  // Keeps the nested load below to one level, so entries cannot refer to each other in a circle.
  if (imagePath.ends_with(".json")) fail("\"image\" must name a picture, not another sheet entry");
  // Through the cache: every entry of one sheet draws from one texture, so an interface built
  // from a sheet batches into few draw calls.
  std::shared_ptr<const Image> image;
  try {
    image = assets.Load<Sprite>(imagePath)->sharedTexture();
  } catch (const LoadError& e) {
    // Thrown again under the entry's path, so the message also tells which entry asked for the
    // picture.
    fail(e.what());
  }
  if (!json.contains("rect")) return std::make_shared<Sprite>(std::move(image));
  const Json& r = json["rect"];
  if (!r.is_array() || r.size() != 4) fail("\"rect\" must be [x, y, width, height]");
  float v[4];
  for (std::size_t i = 0; i < 4; ++i) {
    if (!r[i].is_number()) fail("\"rect\" must be [x, y, width, height]");
    v[i] = r[i].get<float>();
  }
  const Rect rect{v[0], v[1], v[2], v[3]};
  // Touching the edge is allowed: in an image 64 wide, x 32 with width 32 passes and width 33
  // fails.
  if (rect.width <= 0 || rect.height <= 0 || rect.x < 0 || rect.y < 0 ||
      rect.xMax() > static_cast<float>(image->width()) ||
      rect.yMax() > static_cast<float>(image->height()))
    fail("\"rect\" lies outside the image '" + imagePath + "'");
  return std::make_shared<Sprite>(std::move(image), rect);
}

}  // namespace engine
