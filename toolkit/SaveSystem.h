#pragma once

#include "toolkit/Initializable.h"
#include "toolkit/PlayerData.h"

namespace OrvessaStudio {

// The toolkit's save store: its PlayerData as JSON under "data_key" of the device's key-value
// store.
class SaveSystem : public Initializable {
  FLAGFALL_REFLECT(SaveSystem, OrvessaStudio::Initializable)

 public:
  static constexpr const char* DATA_KEY = "data_key";
  // Where a stored text that cannot be read is kept, so that nothing of it is lost.
  static constexpr const char* kUnreadableKey = "data_key.unreadable";

  static SaveSystem* Instance(engine::World& world);

  // Becomes the instance and loads.
  void Initialize() override;
  void OnDestroy() override;

  // A fresh record, saved at once, when nothing is stored; else the stored one.
  void LoadData();
  void SaveData();

  PlayerData Data;
};

}  // namespace OrvessaStudio
