#pragma once

#include <string>
#include <string_view>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/KeyValueStore.h"

namespace Velmor {

// Records to and from one entry of the key-value store, as compact JSON in field order.
class SaveExtension {
 public:
  // Where an unreadable stored text is kept, so that a failed load loses nothing.
  static std::string UnreadableKey(std::string_view key) {
    return std::string(key) + ".unreadable";
  }

  template <typename T>
  static void Save(engine::KeyValueStore& store, const T& value, std::string_view key) {
    engine::Json json = engine::JsonRecord::ToJson(value);
    ShortenFloats(json);
    store.SetString(key, json.dump());
  }

  // The stored record, or `defaultValue` when there is none. Fields of the wrong type keep
  // their fresh values. Text that is not a JSON object gives `defaultValue`: the text is copied
  // to UnreadableKey(key) and the entry itself is left alone until the next save.
  template <typename T>
  static T Load(engine::KeyValueStore& store, std::string_view key, T defaultValue,
                engine::Log& log) {
    const auto text = store.GetString(key);
    if (!text) return defaultValue;
    T record{};
    const engine::JsonRecord::Result result = engine::JsonRecord::Read(*text, record);
    if (!result.ok) {
      store.SetString(UnreadableKey(key), *text);
      log.Warning("Saved data '{}' cannot be read ({}); starting fresh, the text is kept as '{}'",
                  key, result.error, UnreadableKey(key));
      return defaultValue;
    }
    for (const std::string& problem : result.problems)
      log.Warning("Saved data '{}': {}; the fresh value is kept", key, problem);
    return record;
  }

 private:
  // 32-bit floats are written with the fewest digits that read back the same (0.6, not
  // 0.6000000238418579), as a person would write them.
  static void ShortenFloats(engine::Json& json);
};

}  // namespace Velmor
