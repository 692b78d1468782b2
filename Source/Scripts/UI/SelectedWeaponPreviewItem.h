#pragma once

#include "Source/Scripts/UI/WeaponType.h"
#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "framework/WeaponInfo.h"

// One card of the loadout preview: the chosen weapon of one kind, and the button that opens
// that kind's list.
class SelectedWeaponPreviewItem : public engine::Behaviour {
  FLAGFALL_REFLECT(SelectedWeaponPreviewItem, engine::Behaviour, _image, _change, _type, _weapon,
                   _name)

 public:
  using WeaponType = ::WeaponType;

  void Awake() override;
  void OnDestroy() override;

  const Velmor::WeaponInfo& Weapon() const { return _weapon; }
  // Shows its icon and name.
  void SetWeapon(const Velmor::WeaponInfo& weapon);
  WeaponType type() const { return _type; }

  // Raised by the change button with this card's kind.
  engine::Event<WeaponType> OnWeaponClick;

 private:
  void OnChangeClick();

  engine::Ref<engine::UiImage> _image;
  engine::Ref<engine::Button> _change;
  WeaponType _type = WeaponType::First;
  Velmor::WeaponInfo _weapon;
  // The weapon's name under its icon.
  engine::Ref<engine::Text> _name;
};
