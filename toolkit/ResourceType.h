#pragma once

#include <cstdint>

namespace OrvessaStudio {

// The currencies; a value indexes PlayerData::ResourcesCounts.
enum class ResourceType : std::int32_t { Banknotes = 0 };

}  // namespace OrvessaStudio
