#pragma once

#include <memory>
#include <type_traits>
#include <typeindex>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Velmor {

// One thing the injection can hand to systems: a shared record (the configuration, the game
// and player records) or a component (a screen). A field accepts an item whose class is the
// field's declared type or derives from it.
class InjectionItem {
 public:
  template <typename T>
  static InjectionItem Record(std::shared_ptr<T> record) {
    InjectionItem item;
    item._type = std::type_index(typeid(std::remove_const_t<T>));
    item._readOnly = std::is_const_v<T>;
    item._record = std::const_pointer_cast<std::remove_const_t<T>>(std::move(record));
    return item;
  }

  static InjectionItem Of(engine::Component& component) {
    InjectionItem item;
    item._type = std::type_index(typeid(component));
    item._component = engine::Ref<engine::Component>(component);
    return item;
  }

  // The item's own class (a component's concrete class).
  std::type_index type() const { return _type; }

  // Records have no class hierarchy of their own, so accepting one means the same class; a
  // read-only record (the configuration asset) fits only a field that keeps it read-only.
  template <typename T>
  std::shared_ptr<T> AsRecord() const {
    if (!_record || _type != std::type_index(typeid(std::remove_const_t<T>))) return nullptr;
    if (_readOnly && !std::is_const_v<T>) return nullptr;
    return std::static_pointer_cast<std::remove_const_t<T>>(_record);
  }

  template <typename T>
  T* AsComponent() const {
    engine::Component* component = _component.get();
    return component ? dynamic_cast<T*>(component) : nullptr;
  }

 private:
  InjectionItem() : _type(typeid(void)) {}

  std::type_index _type;
  std::shared_ptr<void> _record;
  bool _readOnly = false;
  engine::Ref<engine::Component> _component;
};

}  // namespace Velmor
