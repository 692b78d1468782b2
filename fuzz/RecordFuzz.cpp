// Saved player data as it comes back from the device: any bytes must give either the record
// or a reported failure, and a record read (bad fields mended, the match setup brought into
// the menu's ranges) must be stored as a text that reads back as itself, with no problem.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "framework/PlayerData.h"
#include "framework/SaveExtension.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Velmor::PlayerData record{};
  if (!Velmor::SaveExtension::FromText(text, record).ok) return 0;
  const std::string stored = Velmor::SaveExtension::ToText(record);
  Velmor::PlayerData again{};
  const engine::JsonRecord::Result reread = Velmor::SaveExtension::FromText(stored, again);
  if (!reread.ok || !reread.problems.empty() || Velmor::SaveExtension::ToText(again) != stored)
    std::abort();
  return 0;
}
