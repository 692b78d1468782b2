#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

// The player's health, coloured by how hurt he is, and the gun in hand with its magazine and
// reserve.
class PlayerStateBar : public engine::Behaviour {
  FLAGFALL_REFLECT(PlayerStateBar, engine::Behaviour, _healthCount, _weaponIcon, _ammo, _useColors,
                   _color0, _color1, _color2)

 public:
  // Health from which the label turns from healthy to wounded, and from wounded to critical.
  static constexpr int kWounded = 60;
  static constexpr int kCritical = 30;

  // The gun's picture; the image stays off while there is none, so it never shows a blank box.
  void SetWeaponIcon(const std::shared_ptr<const engine::Sprite>& icon);
  void UpdateAmmoCounts(int current, int total);
  void UpdateHealthCount(int count);

 private:
  engine::Ref<engine::Text> _healthCount;
  engine::Ref<engine::UiImage> _weaponIcon;
  engine::Ref<engine::Text> _ammo;
  bool _useColors = true;
  engine::Color _color0 = engine::Color::white();  // healthy
  engine::Color _color1 = engine::Color::white();  // wounded
  engine::Color _color2 = engine::Color::white();  // critical
};
