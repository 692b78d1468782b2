#pragma once

#include "Source/Scripts/UI/UpgradableItem.h"
#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "framework/WeaponInfo.h"
#include "toolkit/UnlockableItem.h"

// One weapon in a kind's list: its picture and name, its unlocking by rewarded advertisements,
// its ammunition upgrade once unlocked, and the button that chooses it (usable only then).
class WeaponSelectableItem : public engine::Behaviour {
  FLAGFALL_REFLECT(WeaponSelectableItem, engine::Behaviour, _unlockableItem, _upgradableItem,
                   _select, _image, _weaponName, _id, _chosen)

 public:
  void Initialize(const Velmor::WeaponInfo& weapon, int index);

  void Awake() override;
  void OnDestroy() override;

  // Raised by the select button with the weapon's index within its kind.
  engine::Event<int> OnSelect;

  int index() const { return _id; }
  // Marks the entry as the weapon the loadout holds now.
  void SetChosen(bool chosen);
  bool chosen() const;
  const OrvessaStudio::UnlockableItem* unlockable() const { return _unlockableItem.get(); }

 private:
  void OnSelectClick();
  void OnUnlock();

  engine::Ref<OrvessaStudio::UnlockableItem> _unlockableItem;
  engine::Ref<Source::Scripts::UI::UpgradableItem> _upgradableItem;
  engine::Ref<engine::Button> _select;
  engine::Ref<engine::UiImage> _image;
  engine::Ref<engine::Text> _weaponName;
  int _id = 0;
  // The mark of the weapon now in the loadout; hidden on the others.
  engine::Ref<engine::GameObject> _chosen;
};
