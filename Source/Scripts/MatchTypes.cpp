/*
 * Tells a World which classes the match, its menus and its heads-up display are built from. One
 * function does it in a fixed sequence: the toolkit's types, then four game systems through the
 * framework's helper, then the remaining classes one by one through the world's type registry. It
 * keeps no state of its own; the World passed in ties the calls together. Classes are named as
 * template arguments, so a new one needs its header above as well as its line below.
 */
#include "Source/Scripts/MatchTypes.h"

#include "Source/Scripts/AdsManager.h"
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
#include "Source/Scripts/Systems/MiniMapSystem.h"
#include "Source/Scripts/Systems/SceneLoaderSystem.h"
#include "Source/Scripts/Systems/SelectWeaponSystem.h"
#include "Source/Scripts/UI/AmmoPickedUpNotification.h"
#include "Source/Scripts/UI/ControlPointItem.h"
#include "Source/Scripts/UI/ControlPointsBar.h"
#include "Source/Scripts/UI/Counter.h"
#include "Source/Scripts/UI/FinalScoreText.h"
#include "Source/Scripts/UI/FlagsBar.h"
#include "Source/Scripts/UI/GameUIScreen.h"
#include "Source/Scripts/UI/HitMarker.h"
#include "Source/Scripts/UI/LoadingUIScreen.h"
#include "Source/Scripts/UI/LoseUIScreen.h"
#include "Source/Scripts/UI/MainMenuWarningPanel.h"
#include "Source/Scripts/UI/MatchProgressBar.h"
#include "Source/Scripts/UI/MenuUIScreen.h"
#include "Source/Scripts/UI/MiniMapMarker.h"
#include "Source/Scripts/UI/MobileControls.h"
#include "Source/Scripts/UI/MobileControlsButton.h"
#include "Source/Scripts/UI/PauseUIPanel.h"
#include "Source/Scripts/UI/PlayerStateBar.h"
#include "Source/Scripts/UI/PreviewWeaponsUIPanel.h"
#include "Source/Scripts/UI/SelectWeaponUIPanel.h"
#include "Source/Scripts/UI/SelectedWeaponPreviewItem.h"
#include "Source/Scripts/UI/SettingsUIPanel.h"
#include "Source/Scripts/UI/SliderColor.h"
#include "Source/Scripts/UI/SliderPercentText.h"
#include "Source/Scripts/UI/SliderText.h"
#include "Source/Scripts/UI/SpawnPointMap.h"
#include "Source/Scripts/UI/SpawnPointMarker.h"
#include "Source/Scripts/UI/SpawningUIScreen.h"
#include "Source/Scripts/UI/TouchLayoutEditor.h"
#include "Source/Scripts/UI/TouchSettingsUIPanel.h"
#include "Source/Scripts/UI/UIMapMarker.h"
#include "Source/Scripts/UI/UpgradableItem.h"
#include "Source/Scripts/UI/UseIt.h"
#include "Source/Scripts/UI/WeaponSelectableItem.h"
#include "Source/Scripts/UI/WinUIScreen.h"
#include "Source/Scripts/ZephranLanguage.h"
#include "engine/scene/World.h"
#include "framework/GameSystemTypes.h"
#include "input/HolvaneInputs.h"
#include "toolkit/ToolkitTypes.h"
#include "ui-extras/MiniMapBounds.h"
#include "ui-extras/MiniMapView.h"
#include "ui-extras/ScreenWaypointsController.h"
#include "ui-extras/WaypointObject.h"
#include "weapons/FpsControllerVantor.h"

// Each registration passes a type and no object. Parts that belong together are still listed
// singly, as a screen element that merely refers to another does not bring it in by a line of its
// own.
void RegisterMatchTypes(engine::World& world) {
  OrvessaStudio::RegisterToolkitTypes(world);
  // These four go through RegisterGameSystem rather than types.Register. SelectWeaponSystem and
  // MiniMapSystem are tied to a screen each, SpawningUIScreen and GameUIScreen, and those screens
  // are registered as ordinary types further down.
  Velmor::RegisterGameSystem<SceneLoaderSystem>(world);
  Velmor::RegisterGameSystem<CursorStateSystem>(world);
  Velmor::RegisterGameSystem<SelectWeaponSystem>(world);
  Velmor::RegisterGameSystem<MiniMapSystem>(world);
  // Held by reference, so the lines below add to the world's own registry and not to a copy.
  engine::TypeRegistry& types = world.types();
  types.Register<GamePause>();
  types.Register<AdsManager>();
  types.Register<ZephranLanguage>();
  // The manager's spawner lists hold plain records such as TanksSpawner, which are not behaviours
  // and have no line here.
  types.Register<MatchManager>();
  types.Register<FiringRange>();
  types.Register<Player>();
  types.Register<DeadMan>();
  types.Register<DeadManCamera>();
  // Listed beside the classes of the running game because a map's scene file can carry it, though
  // only the authoring tool calls it.
  types.Register<SpawnCharacters>();
  types.Register<SpawningUIScreen>();
  // This class and the next come from the input and weapons folders, not from the game's own
  // scripts.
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
  types.Register<MobileControls>();
  types.Register<MobileControlsButton>();
  types.Register<TouchLayoutEditor>();
  types.Register<TouchSettingsUIPanel>();
  types.Register<WinUIScreen>();
  types.Register<LoseUIScreen>();
  types.Register<PreviewWeaponsUIPanel>();
  types.Register<SelectedWeaponPreviewItem>();
  types.Register<SelectWeaponUIPanel>();
  types.Register<WeaponSelectableItem>();
  // Spelled in full because it sits in a namespace, while its neighbours are global.
  types.Register<Source::Scripts::UI::UpgradableItem>();
  types.Register<SpawnPointMap>();
  types.Register<SpawnPointMarker>();
  // The bar holds references to five ControlPointItem marks and recolours them; bar and mark are
  // separate behaviours, so both are listed.
  types.Register<ControlPointsBar>();
  types.Register<ControlPointItem>();
  types.Register<FinalScoreText>();
  // The heads-up display and its map views.
  types.Register<PlayerStateBar>();
  types.Register<MatchProgressBar>();
  types.Register<Counter>();
  types.Register<FlagsBar>();
  types.Register<HitMarker>();
  // Built on the toolkit's OrvessaStudio::UIElement, so it relies on the toolkit as well as on the
  // engine.
  types.Register<AmmoPickedUpNotification>();
  types.Register<UseIt>();
  types.Register<MiniMapMarker>();
  types.Register<UIMapMarker>();
  // The last four come from ui-extras.
  types.Register<MiniMapBounds>();
  types.Register<MiniMapView>();
  types.Register<ScreenWaypointsController>();
  types.Register<WaypointObject>();
}
