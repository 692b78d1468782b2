/*
 * Stores a material's named colours and floats in two short lists searched from the front, and
 * builds materials from JSON. A setter overwrites an existing name or appends a new one, so a name
 * occurs at most once in each list. Load makes one pass over the keys, gets the shader and texture
 * through Assets and puts the material's file name into the errors it raises.
 */
#include "engine/rendering/Material.h"

#include "engine/core/LoadError.h"
#include "engine/rendering/Shader.h"
#include "engine/rendering/Texture.h"
#include "engine/scene/Assets.h"
#include "engine/scene/FieldTraits.h"

namespace engine {

void Material::SetColor(std::string_view name, const Color& value) {
  for (auto& p : _colors)
    if (p.name == name) {
      p.value = value;
      return;
    }
  _colors.push_back({std::string(name), value});
}

void Material::SetFloat(std::string_view name, float value) {
  for (auto& p : _floats)
    if (p.name == name) {
      p.value = value;
      return;
    }
  _floats.push_back({std::string(name), value});
}

Color Material::GetColor(std::string_view name) const {
  for (const auto& p : _colors)
    if (p.name == name) return p.value;
  // White can also be a set value; HasProperty tells the two apart.
  return Color::white();
}

float Material::GetFloat(std::string_view name) const {
  for (const auto& p : _floats)
    if (p.name == name) return p.value;
  return 0;
}

bool Material::HasProperty(std::string_view name) const {
  for (const auto& p : _colors)
    if (p.name == name) return true;
  for (const auto& p : _floats)
    if (p.name == name) return true;
  // The main texture is held outside the lists, so its name is tested here and counts only when a
  // texture is set.
  return name == "_MainTex" && _mainTexture;
}

std::shared_ptr<Material> Material::Load(Assets& assets, const std::string& assetPath) {
  const Json j = assets.ReadJson(assetPath);
  const std::string file = assets.Resolve(assetPath).string();
  if (!j.is_object()) throw LoadError(file + ": a material must be a JSON object");
  auto material = std::make_shared<Material>();
  ReadContext none(file, ReadContext::Mode::Strict);
  // Reads one colour and rethrows a bad one with the file and the key, so an entry of "colors" is
  // reported under its own name.
  auto color = [&](const Json& value, const std::string& what) {
    Color c;
    try {
      FieldTraits<Color>::Read(value, c, none);
    } catch (const FieldError& e) {
      throw LoadError(file + ": " + what + ": " + e.what());
    }
    return c;
  };
  // "color" and a "_MainColor" entry in "colors" write the same property; the one visited later
  // wins.
  for (const auto& [key, value] : j.items()) {
    if (key == "shader") {
      if (!value.is_string()) throw LoadError(file + ": \"shader\" must be an asset path");
      try {
        material->_shader = assets.Load<Shader>(value.get<std::string>());
      } catch (const LoadError& e) {
        // Wrapped so that a shader that fails to load also names the material asking for it.
        throw LoadError(file + ": shader: " + e.what());
      }
    } else if (key == "texture") {
      if (!value.is_string()) throw LoadError(file + ": \"texture\" must be an asset path");
      try {
        material->_mainTexture = assets.Load<Texture>(value.get<std::string>());
      } catch (const LoadError& e) {
        throw LoadError(file + ": texture: " + e.what());
      }
    } else if (key == "color") {
      material->SetColor(color(value, "color"));
    } else if (key == "transparent") {
      if (!value.is_boolean()) throw LoadError(file + ": \"transparent\" must be true or false");
      material->transparent = value.get<bool>();
    } else if (key == "colors" && value.is_object()) {
      for (const auto& [name, c] : value.items())
        material->SetColor(name, color(c, name));
    } else if (key == "floats" && value.is_object()) {
      for (const auto& [name, f] : value.items()) {
        // Integers pass too: 1 is stored as 1.0.
        if (!f.is_number()) throw LoadError(file + ": " + name + ": expected a number");
        material->SetFloat(name, f.get<float>());
      }
    } else {
      // A "colors" or "floats" that is not an object also ends here.
      throw LoadError(file + ": unknown key '" + key +
                      "' (shader, color, texture, transparent, colors, floats)");
    }
  }
  // Checked after the loop, since the shader may stand anywhere among the keys.
  if (!material->_shader) throw LoadError(file + ": a material needs a \"shader\"");
  return material;
}

}  // namespace engine
