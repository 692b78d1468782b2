/*
 * Walks a JSON tree in place and swaps each number that fits a 32-bit float for the double its
 * shortest text reads as.
 */
#include "framework/SaveExtension.h"

#include <charconv>
#include <cstdlib>
#include <string>

namespace Velmor {

void SaveExtension::ShortenFloats(engine::Json& json) {
  if (json.is_structured()) {
    for (auto& item : json)
      ShortenFloats(item);
    return;
  }
  if (!json.is_number_float()) return;
  const double value = json.get<double>();
  const float single = static_cast<float>(value);
  if (static_cast<double>(single) != value) return;  // a true double: leave it
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, single).ptr;
  // to_chars writes no terminating null; the string supplies the one strtod needs.
  json = std::strtod(std::string(buffer, end).c_str(), nullptr);
}

}  // namespace Velmor
