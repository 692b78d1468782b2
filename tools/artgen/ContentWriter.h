#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

class AudioClip;
class Image;
class MeshBuilder;

// Writes the generated files under one assets folder and remembers their asset paths. Numbers
// are rounded to a tenth of a millimetre so the text is short and identical on every run.
class ContentWriter {
 public:
  explicit ContentWriter(std::filesystem::path root) : _root(std::move(root)) {}

  const std::filesystem::path& root() const { return _root; }
  // Asset paths of every file written so far, in writing order.
  const std::vector<std::string>& written() const { return _written; }

  // Each returns the asset path it wrote.
  std::string Json(const std::string& assetPath, const engine::Json& json, bool compact = false);
  std::string Mesh(const std::string& name, const MeshBuilder& mesh);
  std::string Material(const std::string& name, const Color& color, float glossiness = 0,
                       const Color& emission = Color{0, 0, 0, 0}, bool transparent = false);
  std::string Sound(const std::string& name, const AudioClip& clip);
  std::string Icon(const std::string& name, const Image& image);

  static float Round(float v);
  static engine::Json Vec(const Vector3& v);
  static engine::Json Rgba(const Color& c);

 private:
  std::filesystem::path Prepare(const std::string& assetPath);

  std::filesystem::path _root;
  std::vector<std::string> _written;
};

}  // namespace engine
