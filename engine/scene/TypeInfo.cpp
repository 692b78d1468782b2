/*
 * Answers questions about a component class's record; IsA climbs the base chain comparing
 * addresses, starting with the type itself.
 */
#include "engine/scene/TypeInfo.h"

#include <algorithm>

namespace engine {

bool TypeInfo::HasField(std::string_view field) const {
  return std::find(fieldNames.begin(), fieldNames.end(), field) != fieldNames.end();
}

bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == &other) return true;
  return false;
}

}  // namespace engine
