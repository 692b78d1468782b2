/*
 * Turns a class name and its JSON fields into a prototype that animators later copy. Read finds
 * the entry made by Register, checks the field names, then creates and fills one instance through
 * the entry's functions.
 */
#include "engine/animation/StateBehaviourRegistry.h"

#include "engine/core/LoadError.h"
#include "engine/scene/ReadContext.h"

namespace engine {

StateBehaviourPrototype StateBehaviourRegistry::Read(std::string_view className, const Json& fields,
                                                     ReadContext& context) const {
  const auto it = _entries.find(className);
  if (it == _entries.end())
    throw FieldError("unknown state behaviour class '" + std::string(className) + "'");
  const Entry& entry = it->second;
  if (!fields.is_object())
    throw FieldError("expected the fields as an object, got " + fields.dump());
  // Names are checked before an instance is made, so a misspelt field is reported by name.
  for (const auto& [key, value] : fields.items())
    if (std::find(entry.fieldNames.begin(), entry.fieldNames.end(), key) == entry.fieldNames.end())
      throw FieldError("unknown field '" + key + "' of '" + std::string(className) + "'");
  std::unique_ptr<StateMachineBehaviour> behaviour = entry.create();
  entry.read(fields, *behaviour, context);
  // The instance becomes shared and const; animators get their own copies through the clone
  // function.
  return {std::string(className),
          std::shared_ptr<const StateMachineBehaviour>(std::move(behaviour)), entry.clone};
}

}  // namespace engine
