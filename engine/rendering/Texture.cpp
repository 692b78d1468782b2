/*
 * Decodes an image file into RGBA pixels in memory, checking first that the asset exists so that a
 * missing file gets its own message.
 */
#include "engine/rendering/Texture.h"

#include "engine/core/LoadError.h"
#include "engine/scene/Assets.h"

namespace engine {

std::shared_ptr<Texture> Texture::Load(Assets& assets, const std::string& assetPath) {
  if (!assets.Exists(assetPath))
    throw LoadError(assets.Resolve(assetPath).string() + ": no such texture file");
  return std::make_shared<Texture>(Image::LoadRgba(assets.Resolve(assetPath)));
}

}  // namespace engine
