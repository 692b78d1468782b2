#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

class Assets;
class Shader;
class Texture;

// How a surface is drawn: a shader and its named values. "_MainColor" is the main colour
// and "_MainTex" the main texture; any other "_Name" reaches the shader uniform of that name.
class Material {
 public:
  Material() = default;
  explicit Material(std::shared_ptr<const Shader> shader) : _shader(std::move(shader)) {}

  const std::shared_ptr<const Shader>& shader() const { return _shader; }
  void SetShader(std::shared_ptr<const Shader> shader) { _shader = std::move(shader); }

  Color color() const { return GetColor("_MainColor"); }
  void SetColor(const Color& c) { SetColor("_MainColor", c); }
  const std::shared_ptr<const Texture>& mainTexture() const { return _mainTexture; }
  void SetMainTexture(std::shared_ptr<const Texture> texture) { _mainTexture = std::move(texture); }

  void SetColor(std::string_view name, const Color& value);
  void SetFloat(std::string_view name, float value);
  // White and 0 when unset (the main colour defaults to white).
  Color GetColor(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  bool HasProperty(std::string_view name) const;

  // Blended over the opaque scene, after it, without writing depth.
  bool transparent = false;

  struct ColorProperty {
    std::string name;
    Color value;
  };
  struct FloatProperty {
    std::string name;
    float value;
  };
  const std::vector<ColorProperty>& colors() const { return _colors; }
  const std::vector<FloatProperty>& floats() const { return _floats; }

  // "*.material.json": {"shader": "shaders/lit.shader", "color": [r,g,b,a], "texture": "x.png",
  // "transparent": false, "colors": {"_Name": [...]}, "floats": {"_Name": 0.5}}. Throws
  // LoadError naming the file.
  static std::shared_ptr<Material> Load(Assets& assets, const std::string& assetPath);

 private:
  std::shared_ptr<const Shader> _shader;
  std::shared_ptr<const Texture> _mainTexture;
  std::vector<ColorProperty> _colors;
  std::vector<FloatProperty> _floats;
};

}  // namespace engine
