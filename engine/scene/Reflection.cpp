/*
 * Turns the member list that FLAGFALL_REFLECT stringises into separate names, in declaration
 * order.
 */
#include "engine/scene/Reflection.h"

namespace engine {

std::vector<std::string> Reflection::SplitNames(std::string_view list) {
  std::vector<std::string> names;
  while (!list.empty()) {
    const auto comma = list.find(',');
    std::string_view name = list.substr(0, comma);
    while (!name.empty() && (name.front() == ' ' || name.front() == '\n' || name.front() == '\t'))
      name.remove_prefix(1);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\n' || name.back() == '\t'))
      name.remove_suffix(1);
    if (!name.empty()) names.emplace_back(name);
    if (comma == std::string_view::npos) break;
    // For "_a, _b" this leaves " _b"; the next pass finds no comma, trims it and stops.
    list.remove_prefix(comma + 1);
  }
  return names;
}

}  // namespace engine
