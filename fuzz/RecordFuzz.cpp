// Saved player data as it comes back from the device: any bytes must give either the record
// or a reported failure, and a record read must write and read back to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/storage/JsonRecord.h"
#include "framework/PlayerData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Velmor::PlayerData record{};
  if (!engine::JsonRecord::Read(text, record).ok) return 0;
  const std::string written = engine::JsonRecord::Write(record);
  Velmor::PlayerData again{};
  if (!engine::JsonRecord::Read(written, again).ok || engine::JsonRecord::Write(again) != written)
    std::abort();
  return 0;
}
