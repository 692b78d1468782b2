#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/Reflect.h"
#include "toolkit/ResourceCounter.h"
#include "toolkit/ResourceType.h"

namespace OrvessaStudio {

// One currency the resources system keeps, and the counter that shows it.
struct ResourceSettings {
  FLAGFALL_REFLECT(ResourceSettings, void, Type, Counter)

  ResourceType Type = ResourceType::Banknotes;
  engine::Ref<ResourceCounter> Counter;
};

}  // namespace OrvessaStudio
