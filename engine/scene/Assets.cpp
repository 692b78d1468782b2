/*
 * Finds, loads and shares assets by type and path, and keeps setting overrides by name. A load
 * tries the cache first, then runs the type's registered loader, which may load further assets
 * through the same object.
 */
#include "engine/scene/Assets.h"

#include "engine/core/AssetStream.h"
#include "engine/core/JsonFile.h"
#include "engine/core/LoadError.h"

namespace engine {

bool Assets::Exists(std::string_view assetPath) const {
  return AssetStream::Exists(Resolve(assetPath));
}

Json Assets::ReadJson(std::string_view assetPath) const {
  const auto file = Resolve(assetPath);
  if (!Exists(assetPath))
    throw LoadError(file.string() + ": missing asset '" + std::string(assetPath) + "'");
  return JsonFile::Read(file);
}

void Assets::OverrideSetting(const std::string& name, const std::string& field, Json value) {
  // Indexing creates the record on first use; giving a field twice keeps the later value.
  _settingOverrides[name][field] = std::move(value);
}

const Json* Assets::SettingOverrides(std::string_view name) const {
  const auto it = _settingOverrides.find(name);
  return it == _settingOverrides.end() ? nullptr : &it->second;
}

std::string Assets::SettingsPath(std::string_view name) const {
  return "settings/" + std::string(name) + ".json";
}

std::shared_ptr<const void> Assets::LoadErased(std::type_index type, std::string_view assetPath) {
  Key key{type, std::string(assetPath)};
  if (const auto it = _cache.find(key); it != _cache.end()) return it->second;
  const auto loader = _loaders.find(type);
  if (loader == _loaders.end())
    throw LoadError("no loader for the asset type of '" + key.second + "'");
  if (!Exists(assetPath)) throw LoadError("missing asset '" + key.second + "'");
  // _loading holds the loads in progress: if A loads B and B loads A, the second insert of A fails
  // here instead of recursing forever.
  if (!_loading.insert(key).second) throw LoadError("asset '" + key.second + "' contains itself");
  std::shared_ptr<const void> asset;
  try {
    asset = loader->second(*this, key.second);
  } catch (...) {
    // Without this, a retry after a failed load would be reported as an asset containing itself.
    _loading.erase(key);
    throw;
  }
  _loading.erase(key);
  _cache.emplace(key, asset);
  return asset;
}

}  // namespace engine
