/*
 * Writes health, ammo and the weapon picture into their labels and image when called; an unset one
 * it needs throws through Required.
 */
#include "Source/Scripts/UI/PlayerStateBar.h"

#include <string>

#include "Source/Scripts/UI/Required.h"

void PlayerStateBar::SetWeaponIcon(const std::shared_ptr<const engine::Sprite>& icon) {
  engine::UiImage& image = Required(_weaponIcon, *this, "_weaponIcon");
  image.SetSprite(icon);
  image.SetEnabled(icon != nullptr);
}

void PlayerStateBar::UpdateAmmoCounts(int current, int total) {
  Required(_ammo, *this, "_ammo").SetText(std::to_string(current) + "/" + std::to_string(total));
}

// Both limits belong to the better state: 60 takes _color0, 59 _color1, 30 still _color1, 29
// _color2.
void PlayerStateBar::UpdateHealthCount(int count) {
  engine::Text& label = Required(_healthCount, *this, "_healthCount");
  if (_useColors)
    label.SetColor(count >= kWounded ? _color0 : count >= kCritical ? _color1 : _color2);
  label.SetText(std::to_string(count));
}
