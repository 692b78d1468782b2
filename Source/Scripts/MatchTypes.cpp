#include "Source/Scripts/MatchTypes.h"

#include "Source/Scripts/Game/Characters/Player/DeadMan.h"
#include "Source/Scripts/Game/Characters/Player/DeadManCamera.h"
#include "Source/Scripts/Game/Characters/Player/Player.h"
#include "Source/Scripts/Game/Characters/Player/PlayerWeapon.h"
#include "Source/Scripts/Game/Characters/Player/PlayerWeapons.h"
#include "Source/Scripts/Game/FiringRange.h"
#include "Source/Scripts/Game/MatchManager.h"
#include "Source/Scripts/GamePause.h"
#include "Source/Scripts/Map/SpawnCharacters.h"
#include "Source/Scripts/Systems/CursorStateSystem.h"
#include "Source/Scripts/Systems/SceneLoaderSystem.h"
#include "Source/Scripts/Systems/SelectWeaponSystem.h"
#include "Source/Scripts/UI/ControlPointItem.h"
#include "Source/Scripts/UI/ControlPointsBar.h"
#include "Source/Scripts/UI/FinalScoreText.h"
#include "Source/Scripts/UI/GameUIScreen.h"
#include "Source/Scripts/UI/LoadingUIScreen.h"
#include "Source/Scripts/UI/LoseUIScreen.h"
#include "Source/Scripts/UI/MainMenuWarningPanel.h"
#include "Source/Scripts/UI/MenuUIScreen.h"
#include "Source/Scripts/UI/PauseUIPanel.h"
#include "Source/Scripts/UI/PreviewWeaponsUIPanel.h"
#include "Source/Scripts/UI/SettingsUIPanel.h"
#include "Source/Scripts/UI/SliderColor.h"
#include "Source/Scripts/UI/SliderPercentText.h"
#include "Source/Scripts/UI/SliderText.h"
#include "Source/Scripts/UI/SpawnPointMap.h"
#include "Source/Scripts/UI/SpawnPointMarker.h"
#include "Source/Scripts/UI/SpawningUIScreen.h"
#include "Source/Scripts/UI/WinUIScreen.h"
#include "engine/scene/World.h"
#include "framework/GameSystemTypes.h"
#include "input/HolvaneInputs.h"
#include "weapons/FpsControllerVantor.h"

void RegisterMatchTypes(engine::World& world) {
  Velmor::RegisterGameSystem<SceneLoaderSystem>(world);
  Velmor::RegisterGameSystem<CursorStateSystem>(world);
  Velmor::RegisterGameSystem<SelectWeaponSystem>(world);
  engine::TypeRegistry& types = world.types();
  types.Register<GamePause>();
  types.Register<MatchManager>();
  types.Register<FiringRange>();
  types.Register<Player>();
  types.Register<DeadMan>();
  types.Register<DeadManCamera>();
  types.Register<SpawnCharacters>();
  types.Register<SpawningUIScreen>();
  types.Register<HolvaneInputs>();
  types.Register<FpsControllerVantor>();
  types.Register<PlayerWeapon>();
  types.Register<PlayerWeapons>();
  types.Register<MenuUIScreen>();
  types.Register<PauseUIPanel>();
  types.Register<MainMenuWarningPanel>();
  types.Register<SliderText>();
  types.Register<SliderPercentText>();
  types.Register<SliderColor>();
  types.Register<SettingsUIPanel>();
  types.Register<LoadingUIScreen>();
  types.Register<GameUIScreen>();
  types.Register<WinUIScreen>();
  types.Register<LoseUIScreen>();
  types.Register<PreviewWeaponsUIPanel>();
  types.Register<SpawnPointMap>();
  types.Register<SpawnPointMarker>();
  types.Register<ControlPointsBar>();
  types.Register<ControlPointItem>();
  types.Register<FinalScoreText>();
}
