/*
 * Builds the "where" text for loading errors from the file, object, component and field set so
 * far, leaving out empty parts.
 */
#include "engine/scene/ReadContext.h"

#include "engine/core/LoadError.h"

namespace engine {

std::string ReadContext::Location() const {
  std::string where = _file;
  if (!_object.empty()) where += ": object '" + _object + "'";
  if (!_component.empty()) where += ", component '" + _component + "'";
  if (!_field.empty()) where += ", field '" + _field + "'";
  return where;
}

void ReadContext::Fail(const std::string& message) const {
  throw LoadError(Location() + ": " + message);
}

void ReadContext::AddReference(std::string path, std::string expected,
                               std::function<bool(GameObject*)> bind) {
  // The location is taken now, because by the time the reference is bound the context will have
  // moved on.
  _references.push_back(
      PendingReference{std::move(path), Location(), std::move(expected), std::move(bind)});
}

}  // namespace engine
