#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/Json.h"

namespace engine {

// The game's files under the assets folder, loaded once by asset path ("prefabs/Bot.json")
// and shared. Each asset type has a loader, registered by the module that owns the type.
class Assets {
 public:
  explicit Assets(std::filesystem::path root) : _root(std::move(root)) {}

  const std::filesystem::path& root() const { return _root; }
  std::filesystem::path Resolve(std::string_view assetPath) const { return _root / assetPath; }
  bool Exists(std::string_view assetPath) const;
  // Throws LoadError naming the file.
  Json ReadJson(std::string_view assetPath) const;

  template <typename T>
  using Loader = std::function<std::shared_ptr<T>(Assets&, const std::string& assetPath)>;

  template <typename T>
  void SetLoader(Loader<T> loader) {
    _loaders[std::type_index(typeid(T))] = [loader = std::move(loader)](Assets& assets,
                                                                        const std::string& path) {
      return std::shared_ptr<void>(loader(assets, path));
    };
  }

  // Throws LoadError when the asset is missing, malformed, has no loader or contains itself.
  template <typename T>
  std::shared_ptr<const T> Load(std::string_view assetPath) {
    return std::static_pointer_cast<const T>(LoadErased(std::type_index(typeid(T)), assetPath));
  }

  // Settings assets: a plain record by name from "settings/<name>.json".
  std::string SettingsPath(std::string_view name) const;
  // A field of the settings asset `name` given from outside the assets (the command line):
  // read in place of the file's value, and checked as strictly.
  void OverrideSetting(const std::string& name, const std::string& field, Json value);
  // The fields given so for `name`, as an object; null when none.
  const Json* SettingOverrides(std::string_view name) const;

  void Clear() { _cache.clear(); }

 private:
  using Key = std::pair<std::type_index, std::string>;
  std::shared_ptr<const void> LoadErased(std::type_index type, std::string_view assetPath);

  std::filesystem::path _root;
  std::map<std::type_index, std::function<std::shared_ptr<void>(Assets&, const std::string&)>>
      _loaders;
  std::map<Key, std::shared_ptr<const void>> _cache;
  std::set<Key> _loading;
  std::map<std::string, Json, std::less<>> _settingOverrides;
};

}  // namespace engine
