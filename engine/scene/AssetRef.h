#pragma once

#include <memory>
#include <string>

#include "engine/core/LoadError.h"
#include "engine/scene/Assets.h"
#include "engine/scene/FieldTraits.h"

namespace engine {

// A field that names an asset by path (a prefab, a mesh, a sound, a settings record); the
// asset is loaded with the file that names it, so a missing one stops that file loading.
template <typename T>
class AssetRef {
 public:
  AssetRef() = default;
  AssetRef(std::string path, std::shared_ptr<const T> asset)
      : _path(path.empty() ? nullptr : std::make_shared<const std::string>(std::move(path))),
        _asset(std::move(asset)) {}

  const T* get() const { return _asset.get(); }
  const T* operator->() const { return _asset.get(); }
  const T& operator*() const { return *_asset; }
  explicit operator bool() const { return static_cast<bool>(_asset); }
  const std::string& path() const { return _path ? *_path : NoPath(); }
  const std::shared_ptr<const T>& shared() const { return _asset; }

 private:
  static const std::string& NoPath() {
    static const std::string none;
    return none;
  }

  // Shared, so that copying a reference (every field of every copied object) allocates nothing.
  std::shared_ptr<const std::string> _path;
  std::shared_ptr<const T> _asset;
};

template <typename T>
struct FieldTraits<AssetRef<T>> {
  static void Read(const Json& j, AssetRef<T>& v, ReadContext& c) {
    if (j.is_null()) {
      v = {};
      return;
    }
    if (!j.is_string()) detail::Expected("an asset path or null", j);
    const std::string path = j.get<std::string>();
    if (!c.assets()) throw FieldError("assets cannot be loaded here ('" + path + "')");
    try {
      v = AssetRef<T>(path, c.assets()->Load<T>(path));
    } catch (const LoadError& e) {
      throw FieldError(std::string(e.what()));
    }
  }
  static Json Write(const AssetRef<T>& v, const WriteContext&) {
    return v.path().empty() ? Json(nullptr) : Json(v.path());
  }
};

}  // namespace engine
