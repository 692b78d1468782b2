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
  // Where a stored text that could not be read whole is kept, so that neither the failed load
  // nor the save after it loses anything.
  static std::string UnreadableKey(std::string_view key) {
    return std::string(key) + ".unreadable";
  }

  // The stored form of a record.
  template <typename T>
  static std::string ToText(const T& value) {
    engine::Json json = engine::JsonRecord::ToJson(value);
    ShortenFloats(json);
    return json.dump();
  }

  // Reads `text` into the fresh `record` as Load does: a field of the wrong type keeps its
  // fresh value, and a record that knows its ranges (a ClampToRanges member) is brought into
  // them. Each field that did not read as stored is one of the result's problems.
  template <typename T>
  static engine::JsonRecord::Result FromText(std::string_view text, T& record) {
    engine::JsonRecord::Result result = engine::JsonRecord::Read(text, record);
    if (!result.ok) return result;
    for (std::string& problem : result.problems)
      problem += "; the fresh value is kept";
    if constexpr (requires { record.ClampToRanges(); })
      for (std::string& moved : record.ClampToRanges())
        result.problems.push_back(std::move(moved));
    return result;
  }

  template <typename T>
  static void Save(engine::KeyValueStore& store, const T& value, std::string_view key) {
    store.SetString(key, ToText(value));
  }

  // The stored record, or `defaultValue` when there is none. Text that is not a JSON object
  // gives `defaultValue`. Whenever the record read is not exactly what was stored (text that
  // is not a record, fields of the wrong type or out of range), the stored text is first
  // copied to UnreadableKey(key); the entry itself is left alone until the next save.
  template <typename T>
  static T Load(engine::KeyValueStore& store, std::string_view key, T defaultValue,
                engine::Log& log) {
    const auto text = store.GetString(key);
    if (!text) return defaultValue;
    T record{};
    const engine::JsonRecord::Result result = FromText(*text, record);
    if (!result.ok) {
      store.SetString(UnreadableKey(key), *text);
      log.Warning("Saved data '{}' cannot be read ({}); starting fresh, the text is kept as '{}'",
                  key, result.error, UnreadableKey(key));
      return defaultValue;
    }
    if (result.problems.empty()) return record;
    store.SetString(UnreadableKey(key), *text);
    for (const std::string& problem : result.problems)
      log.Warning("Saved data '{}': {}", key, problem);
    log.Info("Saved data '{}': the text as it was stored is kept as '{}'", key, UnreadableKey(key));
    return record;
  }

 private:
  // 32-bit floats are written with the fewest digits that read back the same (0.6, not
  // 0.6000000238418579), as a person would write them.
  static void ShortenFloats(engine::Json& json);
};

}  // namespace Velmor
