#pragma once

#include <vector>

#include "engine/scene/AssetRef.h"
#include "framework/GameConfig.h"
#include "framework/Installer.h"

namespace Velmor {

// Hands the shared items to the game systems by the declared types of their fields, once every
// installer has run and before the game starts.
class InjectionsInstaller : public Installer {
  FLAGFALL_REFLECT(InjectionsInstaller, Velmor::Installer, additionalInjections)

 public:
  int Order() const override { return 100; }
  void Process() override;
  void OnDestroy() override;

  // Configuration assets injected after Bootstrap's items.
  std::vector<engine::AssetRef<GameConfig>> additionalInjections;

 private:
  void Inject();
};

}  // namespace Velmor
