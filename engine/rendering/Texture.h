#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Image.h"

namespace engine {

class Assets;

// A picture for materials and sprites. Pixels stay in memory; the renderer uploads them and
// again whenever `version` changes.
class Texture {
 public:
  Texture() = default;
  explicit Texture(Image image) : _image(std::move(image)) {}

  const Image& image() const { return _image; }
  Image& image() { return _image; }
  int width() const { return _image.width(); }
  int height() const { return _image.height(); }
  bool filterPoint = false;  // nearest-neighbour instead of linear with mip-maps
  bool clamp = false;        // clamp to edge instead of repeating
  // Off: linear from the picture itself, however far it is shrunk. Choosing a mip-map level is
  // the dearest part of a read for a software rasteriser; a smooth picture spread over most of
  // the screen (a terrain's light) does without.
  bool mipmaps = true;
  std::uint32_t version() const { return _version; }
  void MarkChanged() { ++_version; }

  // A PNG (or any format stb reads) by asset path; throws LoadError naming the file.
  static std::shared_ptr<Texture> Load(Assets& assets, const std::string& assetPath);

 private:
  Image _image;
  std::uint32_t _version = 0;
};

}  // namespace engine
