#pragma once

#include <nlohmann/json.hpp>

namespace engine {

// Every JSON document of the engine keeps its keys in the order written: scenes read as
// authored, and records are written in declaration order.
using Json = nlohmann::ordered_json;

}  // namespace engine
