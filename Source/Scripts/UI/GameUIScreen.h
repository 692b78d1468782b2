#pragma once

#include <array>
#include <memory>
#include <string>

#include "Source/Scripts/UI/ControlPointsBar.h"
#include "Source/Scripts/UI/FlagsBar.h"
#include "Source/Scripts/UI/HitMarker.h"
#include "Source/Scripts/UI/MatchProgressBar.h"
#include "Source/Scripts/UI/MobileControls.h"
#include "Source/Scripts/UI/PlayerStateBar.h"
#include "Source/Scripts/UI/UseIt.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiImage.h"
#include "framework/UIScreen.h"
#include "ui-extras/MiniMapView.h"

class HolvaneInputs;
namespace Velmor {
class GameData;
class MatchData;
}  // namespace Velmor

// The screen of the Game state, the heads-up display: health, the gun and its ammunition, the
// teams' scores and points, the flag indicator, the hit marker, the crosshair, the three map
// views and the pause panels over the battlefield. It listens to the match and the weapon
// only while it is open.
class GameUIScreen : public Velmor::UIScreen {
  FLAGFALL_REFLECT(GameUIScreen, Velmor::UIScreen, _playerStateBar, _matchProgressBar, _flagsBar,
                   Map, MiniMap, CarMiniMap, _hitMarker, UseIt, _controlPointsBar, _crosshair,
                   MobileControls)

 public:
  // One marker image per map view: Map, MiniMap, CarMiniMap.
  using MarkerImages = std::array<engine::Ref<engine::UiImage>, 3>;
  using Icon = std::shared_ptr<const engine::Sprite>;

  void Open() override;
  void Close() override;

  MarkerImages ShowMarker(engine::GameObject& target, bool smallSize, const std::string& text,
                          const Icon& icon);
  MarkerImages ShowMarkerCentered(engine::GameObject& target, bool smallSize, const Icon& icon);
  void HideMarker(const engine::GameObject& target);
  void HideMarkers();
  // Shows or hides the large map.
  void OnMapClick();

  engine::Ref<MiniMapView> Map;
  engine::Ref<MiniMapView> MiniMap;
  engine::Ref<MiniMapView> CarMiniMap;
  engine::Ref<::UseIt> UseIt;
  // The on-screen controls; they follow the player's seat while the display is open.
  engine::Ref<::MobileControls> MobileControls;

 private:
  std::array<MiniMapView*, 3> Views() const;
  void Unsubscribe();

  void OnPlayerHitSomeone(engine::GameObject& target);
  void OnHealthChanged(int count);
  void OnWeaponDataValueChanged(int ammo, int totalAmmo);
  void OnWeaponSpriteChanged(const Icon& icon);
  void OnMatchDataValueChanged();
  void OnFlagsValueChanged(bool value);
  // The crosshair is off while a scope is open: the scope's own reticle marks the aim then.
  void OnAimingChanged(bool isAiming);

  engine::Ref<PlayerStateBar> _playerStateBar;
  engine::Ref<MatchProgressBar> _matchProgressBar;
  engine::Ref<FlagsBar> _flagsBar;
  engine::Ref<HitMarker> _hitMarker;
  // The five points' letters in their owners' colours, under the score bars.
  engine::Ref<ControlPointsBar> _controlPointsBar;
  engine::Ref<engine::GameObject> _crosshair;

  // What was listened to while open, so that closing lets go of exactly that.
  std::shared_ptr<Velmor::MatchData> _match;
  std::shared_ptr<Velmor::GameData> _game;
  engine::Ref<HolvaneInputs> _inputs;
};
