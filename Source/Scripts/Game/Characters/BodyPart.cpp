/*
 * Turns a hit on one zone into a varied damage value and passes it to the zone's owner through
 * OnHit; health is not touched here.
 */
#include "Source/Scripts/Game/Characters/BodyPart.h"

#include "engine/scene/World.h"

void BodyPart::Hit(Character* character, const WeaponDamage& weaponDamage,
                   const engine::Vector3& direction) {
  int value = 0;
  switch (_bodyType) {
    case BodyType::Head:
      value = weaponDamage.Head;
      break;
    case BodyType::Arm:
      value = weaponDamage.Arm;
      break;
    case BodyType::Body:
      value = weaponDamage.Body;
      break;
    case BodyType::Leg:
      value = weaponDamage.Leg;
      break;
    default:
      return;  // a stored value outside the enumeration hurts nobody
  }
  OnHit.Raise(character, RandomizeDamage(value), direction);
}

int BodyPart::RandomizeDamage(int damage) {
  // A nominal 30 gives 20 to 39.
  return world().random().Range(damage - 10, damage + 10);
}
