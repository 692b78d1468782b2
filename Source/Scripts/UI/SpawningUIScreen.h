#pragma once

#include <array>
#include <string>
#include <vector>

#include "Source/Scripts/UI/ControlPointsBar.h"
#include "Source/Scripts/UI/InterstitialRequest.h"
#include "Source/Scripts/UI/PreviewWeaponsUIPanel.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "framework/UIScreen.h"
#include "framework/WeaponInfo.h"

// The screen of the Spawning state: the loadout, the spawn map, the control-point bar and the
// deploy button. After a death the button stays locked for a countdown before the player may
// deploy again, and the loadout is out of view until it ends.
class SpawningUIScreen : public Velmor::UIScreen {
  FLAGFALL_REFLECT(SpawningUIScreen, Velmor::UIScreen, _weaponNames, _weaponIcons, _previewWeapon,
                   _deploy, _deployText, _controlPointsBar)

 public:
  static constexpr int kRespawnSeconds = 5;
  static constexpr const char* kDeployCaption = "< SPAWN >";
  static constexpr const char* kWaitCaption = "Wait for {0}";
  // The countdown second at which an interstitial advertisement is asked for.
  static constexpr int kAdvertisementAt = 2;

  void Subscribe() override;
  void Open() override;
  void Close() override;

  void OnButtonDeployClick();
  // The loadout to show, from the weapon-selection system: one card per kind, its name and,
  // where the configuration has one, its icon.
  void SetWeapons(const std::array<Velmor::WeaponInfo, 4>& weapons);
  void OnWeaponChanged();

  const std::array<Velmor::WeaponInfo, 4>& weapons() const { return _weapons; }
  bool deployReady() const { return !_countdown; }

 private:
  engine::Routine Countdown();
  void SetCaption(const std::string& text);
  void SetDeployable(bool deployable);

  std::vector<engine::Ref<engine::Text>> _weaponNames;
  std::vector<engine::Ref<engine::UiImage>> _weaponIcons;
  engine::Ref<PreviewWeaponsUIPanel> _previewWeapon;
  engine::Ref<engine::Button> _deploy;
  engine::Ref<engine::Text> _deployText;
  engine::Ref<ControlPointsBar> _controlPointsBar;
  std::array<Velmor::WeaponInfo, 4> _weapons;
  engine::RoutineHandle _countdown;
  InterstitialRequest _interstitial{"Respawn countdown"};
};
