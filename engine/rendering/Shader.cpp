/*
 * Turns a shader asset's JSON into a Shader holding the text of both stages, and passes global
 * values on to the world's Renderer. Read works out the two file names and hands them to
 * FromFiles, which loads each through AssetStream; nothing is compiled here.
 */
#include "engine/rendering/Shader.h"

#include "engine/core/AssetStream.h"
#include "engine/core/LoadError.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/Assets.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

Shader::Stage ReadStage(const std::filesystem::path& file) {
  return {file.string(), AssetStream::ReadText(file)};
}

}  // namespace

void Shader::SetGlobalFloat(World& world, std::string_view name, float value) {
  // SetGlobal takes a colour, so the float is repeated in all four channels: 0.5 goes as (0.5,
  // 0.5, 0.5, 0.5).
  if (auto* renderer = world.GetSubsystem<Renderer>())
    renderer->SetGlobal(name, Color{value, value, value, value});
}

void Shader::SetGlobalColor(World& world, std::string_view name, const Color& value) {
  if (auto* renderer = world.GetSubsystem<Renderer>()) renderer->SetGlobal(name, value);
}

std::shared_ptr<Shader> Shader::Read(Assets& assets, const std::string& assetPath) {
  const Json j = assets.ReadJson(assetPath);
  const auto file = assets.Resolve(assetPath);
  auto stage = [&](const char* key) {
    const auto it = j.find(key);
    // The order matters: the iterator may be dereferenced only once it is known not to be end().
    if (!j.is_object() || it == j.end() || !it->is_string())
      throw LoadError(file.string() + ": a shader needs \"vertex\" and \"fragment\" file names");
    return file.parent_path() / it->get<std::string>();
  };
  return FromFiles(assetPath, stage("vertex"), stage("fragment"));
}

std::shared_ptr<Shader> Shader::FromFiles(std::string name, const std::filesystem::path& vertex,
                                          const std::filesystem::path& fragment) {
  return std::make_shared<Shader>(std::move(name), ReadStage(vertex), ReadStage(fragment));
}

}  // namespace engine
