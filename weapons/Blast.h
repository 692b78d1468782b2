#pragma once

#include <optional>
#include <vector>

#include "Source/Scripts/Game/Characters/BodyPart.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Ref.h"

class Character;

namespace engine {
class Collider;
class GameObject;
class Transform;
class World;
}  // namespace engine

// The area damage of a projectile's or an explosive prop's blast. Every collider in the
// sphere is visited in the query's order; a soldier or a vehicle is hurt once, through the
// first of its colliders met, rigid bodies are pushed, and a prop's blast sets gas tanks
// burning. The shooter's own vehicle is spared.
struct Blast {
  engine::Vector3 centre;
  float radius = 0;
  float force = 0;  // the push is 0.8 of it, with an upward lift of 3
  Character* shooter = nullptr;
  BodyPart::WeaponDamage weaponDamage;
  int toVehicleDamage = 0;
  bool setsOffGasTanks = false;

  // `colliders` and `damaged` are the caller's buffers, kept for reuse between blasts.
  void Apply(engine::World& world, std::vector<engine::Collider*>& colliders,
             std::vector<engine::Ref<engine::GameObject>>& damaged) const;

  // The unit vector from `from` to `to`; zero when they (nearly) coincide.
  static engine::Vector3 DirectionTo(const engine::Vector3& from, const engine::Vector3& to);
  // Where a ray straight down from `self` meets something other than `self`, within 50 m.
  static std::optional<engine::RaycastHit> GroundBelow(engine::World& world,
                                                       const engine::Transform& self);
  // The match hears of a blast, credited to `shooter`.
  static void Announce(engine::World& world, Character* shooter);
};
