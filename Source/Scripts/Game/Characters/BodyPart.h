#pragma once

#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Reflect.h"

class Character;

// One hit zone of a soldier, on one of its colliders. Whatever deals damage calls Hit with a
// four-value record; the zone picks its own value, varies it and reports to its owner.
class BodyPart : public engine::Behaviour {
 public:
  enum class BodyType : int { Head = 0, Arm = 1, Body = 2, Leg = 3 };
  enum class CharacterType : int { Player = 0, Blue = 1, Red = 2 };

  // Nominal damage of one hit for each zone.
  struct WeaponDamage {
    FLAGFALL_REFLECT(WeaponDamage, void, Head, Arm, Body, Leg)

    int Head = 0;
    int Arm = 0;
    int Body = 0;
    int Leg = 0;
  };

  FLAGFALL_REFLECT(BodyPart, engine::Behaviour, _bodyType)

  // (shooter or null, damage, direction of the blow)
  engine::Event<Character*, int, engine::Vector3> OnHit;

  void Hit(Character* character, const WeaponDamage& weaponDamage,
           const engine::Vector3& direction);

  BodyType bodyType() const { return _bodyType; }
  void SetBodyType(BodyType type) { _bodyType = type; }

 private:
  // Uniform over damage - 10 .. damage + 9: the upper end is never drawn.
  int RandomizeDamage(int damage);

  BodyType _bodyType = BodyType::Body;
};
