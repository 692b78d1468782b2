#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Excerpt.h"
#include "engine/core/Json.h"
#include "engine/scene/Reflection.h"

namespace engine {

// Plain records (structs declared with FLAGFALL_REFLECT) to and from JSON text: fields are
// written in declaration order; reading ignores unknown keys, leaves missing fields at their
// values, keeps a field's value when the stored one has the wrong type, and reports text that
// is not JSON without touching the record.
struct JsonRecord {
  struct Result {
    bool ok = true;
    std::string error;                  // why the text could not be read at all
    std::vector<std::string> problems;  // fields that kept their values, and why
  };

  template <typename T>
  static Json ToJson(const T& record) {
    Json json = Json::object();
    Reflection::WriteFields(record, json, WriteContext{});
    return json;
  }

  // Compact text, no indentation.
  template <typename T>
  static std::string Write(const T& record) {
    return ToJson(record).dump();
  }

  template <typename T>
  static Result FromJson(const Json& json, T& record) {
    Result result;
    if (!json.is_object()) {
      result.ok = false;
      result.error = std::string("expected a JSON object, got ") + json.type_name();
      return result;
    }
    ReadContext context("record", ReadContext::Mode::Lenient);
    Reflection::ReadFields(json, record, context, true);
    result.problems = context.problems();
    return result;
  }

  template <typename T>
  static Result Read(std::string_view text, T& record) {
    Json json;
    try {
      json = Json::parse(text);
    } catch (const Json::exception& e) {  // parse errors, and numbers too large for a double
      Result result;
      result.ok = false;
      result.error = Excerpt(e.what());  // the parser quotes the token it stopped at
      return result;
    }
    return FromJson(json, record);
  }
};

}  // namespace engine
