#pragma once

#include <string>
#include <string_view>

#include "engine/core/LoadError.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Reflection.h"

namespace engine {

// Settings assets: a plain record (FLAGFALL_REFLECT) by name from "settings/<name>.json", with
// the fields overridden from outside (Assets::OverrideSetting) put in. They are authored data,
// so they are read strictly: a missing file, malformed JSON, an unknown key or a value of the
// wrong type is a LoadError naming the file and the field.
struct SettingsAsset {
  template <typename T>
  static T Load(Assets& assets, std::string_view name) {
    const std::string path = assets.SettingsPath(name);
    Json json = assets.ReadJson(path);
    if (const Json* overrides = assets.SettingOverrides(name); overrides && json.is_object())
      for (const auto& [field, value] : overrides->items())
        json[field] = value;
    T record{};
    ReadContext context(assets.Resolve(path).string(), ReadContext::Mode::Strict, &assets);
    try {
      FieldTraits<T>::Read(json, record, context);
    } catch (const FieldError& e) {
      context.Fail(e.what());
    }
    return record;
  }
};

}  // namespace engine
