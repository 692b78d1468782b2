#pragma once

#include <memory>
#include <span>

#include "engine/scene/Ref.h"
#include "framework/InjectionItem.h"

namespace Velmor {

// Hands the items to the fields a system lists: each field receives, in item order, every item
// its declared type accepts, so the last fitting item stays. A field no item fits keeps its
// value.
class Injector {
 public:
  explicit Injector(std::span<const InjectionItem> items) : _items(items) {}

  template <typename T>
  void Field(std::shared_ptr<T>& field) const {
    for (const InjectionItem& item : _items)
      if (auto record = item.AsRecord<T>()) field = std::move(record);
  }

  template <typename T>
  void Field(engine::Ref<T>& field) const {
    for (const InjectionItem& item : _items)
      if (T* component = item.AsComponent<T>()) field = component;
  }

 private:
  std::span<const InjectionItem> _items;
};

}  // namespace Velmor
