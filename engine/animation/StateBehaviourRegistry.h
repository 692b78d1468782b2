#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/Json.h"
#include "engine/scene/Reflection.h"

namespace engine {

class ReadContext;

// One state behaviour of a controller: the instance read from the file, and how to copy it for
// each animator that plays the controller.
struct StateBehaviourPrototype {
  std::string className;
  std::shared_ptr<const StateMachineBehaviour> prototype;
  std::unique_ptr<StateMachineBehaviour> (*clone)(const StateMachineBehaviour&) = nullptr;

  std::unique_ptr<StateMachineBehaviour> Instantiate() const { return clone(*prototype); }
};

// State behaviour classes by name, so that controller files can attach them to states. Owned
// by the animation system; the game registers its classes at start-up.
class StateBehaviourRegistry {
 public:
  template <typename T>
  void Register() {
    static_assert(std::is_base_of_v<StateMachineBehaviour, T>);
    static_assert(std::is_same_v<typename T::ReflectSelf, T>,
                  "declare the class's fields with FLAGFALL_REFLECT");
    Entry entry;
    entry.fieldNames = Reflection::AllFieldNames<T>();
    entry.create = []() -> std::unique_ptr<StateMachineBehaviour> { return std::make_unique<T>(); };
    entry.read = [](const Json& json, StateMachineBehaviour& to, ReadContext& context) {
      Reflection::ReadFields(json, static_cast<T&>(to), context, true);
    };
    entry.clone = [](const StateMachineBehaviour& from) -> std::unique_ptr<StateMachineBehaviour> {
      auto copy = std::make_unique<T>();
      Reflection::CopyFields(*copy, static_cast<const T&>(from));
      return copy;
    };
    _entries[std::string(T::kReflectName)] = std::move(entry);
  }

  bool Contains(std::string_view className) const {
    return _entries.find(className) != _entries.end();
  }

  // Reads one behaviour's fields; throws FieldError for an unknown class, an unknown field or
  // a bad value.
  StateBehaviourPrototype Read(std::string_view className, const Json& fields,
                               ReadContext& context) const;

 private:
  struct Entry {
    std::vector<std::string> fieldNames;
    std::unique_ptr<StateMachineBehaviour> (*create)() = nullptr;
    void (*read)(const Json&, StateMachineBehaviour&, ReadContext&) = nullptr;
    std::unique_ptr<StateMachineBehaviour> (*clone)(const StateMachineBehaviour&) = nullptr;
  };
  std::map<std::string, Entry, std::less<>> _entries;
};

}  // namespace engine
