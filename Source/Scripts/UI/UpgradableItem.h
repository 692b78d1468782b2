#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class AdsManager;

namespace Source::Scripts::UI {

// A weapon entry's ammunition upgrade: each rewarded advertisement watched for it raises the
// gun's reserve capacity by one step, until the capacity reaches the cap (the last step may go
// past it). The capacity lives in PlayerData::WeaponsMaxAmmo; the reward id is its place + 100.
class UpgradableItem : public engine::Behaviour {
  FLAGFALL_REFLECT(UpgradableItem, engine::Behaviour, _currentAmmo, _upgradeAmmo, _button,
                   _weaponId, _upgradeStep, _maxAmmo)

 public:
  static constexpr int kFirstWeaponId = 11;
  static constexpr int kRewardIdOffset = 100;

  void Initialize(int weaponId, int upgradeStep, int maxAmmo);
  void TryToUpgradeItem();
  void OnRewardedFinished(int id);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Refresh();
  // The capacity, or null for a weapon without one (a thrown weapon).
  int* Capacity();
  // Hears rewards while initialised and enabled, like the entry's unlockable item.
  void Listen(bool on);

  engine::Ref<engine::Text> _currentAmmo;
  engine::Ref<engine::Text> _upgradeAmmo;
  engine::Ref<engine::Button> _button;
  int _weaponId = 0;
  int _upgradeStep = 0;
  int _maxAmmo = 0;

  bool _initialized = false;
  engine::Ref<AdsManager> _listeningTo;
};

}  // namespace Source::Scripts::UI
