/*
 * Loads a GameConfig from a JSON asset through its reflected field list and turns a field error
 * into a LoadError.
 */
#include "framework/GameConfig.h"

#include "engine/core/LoadError.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Reflection.h"

namespace Velmor {

std::shared_ptr<GameConfig> GameConfig::Load(engine::Assets& assets, const std::string& path) {
  // Outside the try block, so an error from reading the file reaches the caller unchanged.
  const engine::Json json = assets.ReadJson(path);
  auto config = std::make_shared<GameConfig>();
  engine::ReadContext context(path, engine::ReadContext::Mode::Strict, &assets);
  try {
    engine::FieldTraits<GameConfig>::Read(json, *config, context);
  } catch (const engine::FieldError& e) {
    throw engine::LoadError(path + ": " + e.what());
  }
  return config;
}

}  // namespace Velmor
