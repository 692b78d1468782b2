#pragma once

#include <array>
#include <string>
#include <vector>

#include "Source/Scripts/UI/ControlPointsBar.h"
#include "Source/Scripts/UI/InterstitialRequest.h"
#include "Source/Scripts/UI/PreviewWeaponsUIPanel.h"
#include "Source/Scripts/UI/SelectWeaponUIPanel.h"
#include "Source/Scripts/UI/SelectedWeaponPreviewItem.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/UIScreen.h"
#include "framework/WeaponInfo.h"

class AdsManager;

// The screen of the Spawning state: the loadout with each kind's list of weapons, the spawn
// map, the control-point bar and the deploy button. After a death the button stays locked for
// a countdown before the player may deploy again, and the loadout is out of view until the
// interstitial of the countdown has been closed or the countdown ends.
class SpawningUIScreen : public Velmor::UIScreen {
  FLAGFALL_REFLECT(SpawningUIScreen, Velmor::UIScreen, _weaponPreviews, _previewWeapon,
                   selectWeapon, _deploy, _deployText, _controlPointsBar)

 public:
  static constexpr int kRespawnSeconds = 5;
  static constexpr const char* kDeployCaption = "< SPAWN >";
  static constexpr const char* kWaitCaption = "Wait for {0}";
  // The countdown second at which an interstitial advertisement is asked for.
  static constexpr int kAdvertisementAt = 2;

  void Subscribe() override;
  void Open() override;
  void Close() override;
  void OnDestroy() override;

  void OnButtonDeployClick();
  // A preview's change button: that kind's list in place of the loadout.
  void OnWeaponClick(SelectedWeaponPreviewItem::WeaponType type);
  // The loadout to show, from the weapon-selection system: one card per kind.
  void SetWeapons(const std::array<Velmor::WeaponInfo, 4>& weapons);
  // From the weapon-selection system once a choice is stored: back to the loadout.
  void OnWeaponChanged();
  // An interstitial was closed: the loadout comes back.
  void OnAdComplete();

  const std::array<Velmor::WeaponInfo, 4>& weapons() const { return _weapons; }
  bool deployReady() const { return !_countdown; }

 private:
  engine::Routine Countdown();
  void SetCaption(const std::string& text);
  void SetDeployable(bool deployable);
  // The loadout back in view, unless a kind's list is open in its place.
  void ShowPreview();

  std::vector<engine::Ref<SelectedWeaponPreviewItem>> _weaponPreviews;
  engine::Ref<PreviewWeaponsUIPanel> _previewWeapon;
  engine::Ref<SelectWeaponUIPanel> selectWeapon;
  engine::Ref<engine::Button> _deploy;
  engine::Ref<engine::Text> _deployText;
  engine::Ref<ControlPointsBar> _controlPointsBar;
  std::array<Velmor::WeaponInfo, 4> _weapons;
  engine::RoutineHandle _countdown;
  InterstitialRequest _interstitial{"Respawn countdown"};
  engine::Ref<AdsManager> _ads;  // whose interstitials bring the loadout back
};
