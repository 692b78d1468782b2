#pragma once

#include <memory>

#include "framework/Installer.h"
#include "framework/PlayerData.h"

namespace Velmor {

// Loads the player's record at start-up from the key-value store, hands it to the framework and
// writes it back on every save.
class PlayerDataInstaller : public Installer {
  FLAGFALL_REFLECT(PlayerDataInstaller, Velmor::Installer, isTesting, testData)

 public:
  static constexpr const char* saveKey = "saveKey";

  int Order() const override { return 2; }
  void Process() override;
  void OnDestroy() override;

  PlayerData Load();
  PlayerData HandlePlayerData() { return Load(); }
  void Save();

  const std::shared_ptr<PlayerData>& Data() const { return data; }

 private:
  std::shared_ptr<PlayerData> data;
  // Editor-side only; nothing at run time reads them.
  bool isTesting = false;
  PlayerData testData;
};

}  // namespace Velmor
