/*
 * Loads the toolkit's record from the key-value store into Data and writes it back whole as JSON.
 * Initialize publishes the instance and then loads; code that changes Data must call SaveData
 * itself to keep the change.
 */
#include "toolkit/SaveSystem.h"

#include "engine/scene/World.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/KeyValueStore.h"
#include "framework/SingletonRegistry.h"

namespace OrvessaStudio {

SaveSystem* SaveSystem::Instance(engine::World& world) {
  return Velmor::SingletonRegistry::Of(world).Find<SaveSystem>();
}

void SaveSystem::Initialize() {
  Velmor::SingletonRegistry::Of(world()).Set<SaveSystem>(this);
  LoadData();
}

void SaveSystem::OnDestroy() {
  Velmor::SingletonRegistry::Of(world()).Clear<SaveSystem>(this);
}

void SaveSystem::LoadData() {
  engine::World& w = world();
  const std::optional<std::string> stored = w.prefs().GetString(DATA_KEY);
  // Reset before parsing, so a repeated load reads into a default record and not into the one held
  // before.
  Data = PlayerData{};
  if (!stored) {
    SaveData();
    return;
  }
  const engine::JsonRecord::Result read = engine::JsonRecord::Read(*stored, Data);
  if (!read.ok) {
    // Kept aside before anything overwrites it; the toolkit starts from a fresh record.
    Data = PlayerData{};
    w.prefs().SetString(kUnreadableKey, *stored);
    w.log().Warning(
        "Save system: the record under {} is unreadable ({}); kept under {}, fresh "
        "record used",
        DATA_KEY, read.error, kUnreadableKey);
    // Nothing is saved here: the unreadable text also stays under DATA_KEY until the next SaveData
    // replaces it.
    return;
  }
  for (const std::string& problem : read.problems)
    w.log().Warning("Save system: {} (under {})", problem, DATA_KEY);
}

void SaveSystem::SaveData() {
  world().prefs().SetString(DATA_KEY, engine::JsonRecord::Write(Data));
}

}  // namespace OrvessaStudio
