#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Assets;
struct Color;
class World;

// A GL program's sources, written without a #version line (the renderer adds GL 3.3 core's or
// GLES 3.0's). The asset "shaders/lit.shader" is {"vertex": "lit.vert", "fragment": "lit.frag"},
// file names relative to its folder. With a GL
// backend the loader compiles at once, so a broken shader stops the scene that names it with
// the file and the compiler's log.
class Shader {
 public:
  struct Stage {
    std::string file;  // for messages
    std::string source;
  };
  Shader(std::string name, Stage vertex, Stage fragment)
      : _name(std::move(name)), _vertex(std::move(vertex)), _fragment(std::move(fragment)) {}

  const std::string& name() const { return _name; }
  const Stage& vertex() const { return _vertex; }
  const Stage& fragment() const { return _fragment; }

  // Values every shader sees under `name` unless a material sets its own; kept by the world's
  // renderer (nothing happens without one).
  static void SetGlobalFloat(World& world, std::string_view name, float value);
  static void SetGlobalColor(World& world, std::string_view name, const Color& value);

  // Throws LoadError naming the file that is missing or malformed.
  static std::shared_ptr<Shader> Read(Assets& assets, const std::string& assetPath);
  static std::shared_ptr<Shader> FromFiles(std::string name, const std::filesystem::path& vertex,
                                           const std::filesystem::path& fragment);

 private:
  std::string _name;
  Stage _vertex;
  Stage _fragment;
};

}  // namespace engine
