#pragma once

#include <vector>

#include "Source/Scripts/Game/Characters/BodyPart.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rendering/TrailRenderer.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Reflect.h"

class BulletsPool;
class Character;

namespace engine {
struct Collision;
}

// A pooled bullet: a small dynamic body that flies straight, handles its first contact (a hit
// zone, a prop, a vehicle or a tagged surface), shows an impact effect and returns to its pool.
class BulletScript : public engine::Behaviour {
  FLAGFALL_REFLECT(BulletScript, engine::Behaviour, _rigidbody, _trail, destroyAfter,
                   bloodImpactPrefabs, metalImpactPrefabs, dirtImpactPrefabs, concreteImpactPrefabs,
                   bloodPrefab)

 public:
  using Effects = std::vector<engine::AssetRef<engine::Prefab>>;

  float destroyAfter = 3;
  Effects bloodImpactPrefabs;  // kept for the template; bullets show bloodPrefab instead
  Effects metalImpactPrefabs;  // metal and vehicles
  Effects dirtImpactPrefabs;   // dirt and environment
  Effects concreteImpactPrefabs;
  engine::AssetRef<engine::Prefab> bloodPrefab;

  // Launches along the bullet's forward axis (the caller has turned it) at `force` units per
  // second from `position`.
  void Initialize(Character* shooter, const BodyPart::WeaponDamage& weaponDamage,
                  const engine::Vector3& position, float force);

  bool inFlight() const { return _destroyTime > 0; }
  Character* shooter() const { return _shooter.get(); }
  engine::Rigidbody* rigidbody() const { return _rigidbody.get(); }

  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  friend class BulletsPool;

  // Ends the flight and goes back to the pool.
  void Restore();
  // Past every collider standing in the map, or high above them all, and flying on away from
  // them: nothing is left to hit.
  bool LeftTheBattlefield();
  bool HitEffects() const;
  // A random element of `effects` at the bullet, facing along `normal`; none for an empty array.
  void ShowEffect(const Effects& effects, const engine::Vector3& normal,
                  engine::Transform* parent = nullptr);
  // `effect` at the bullet, facing along `normal`: a pooled copy when the bullet has a pool.
  void Show(const engine::Prefab& effect, const engine::Vector3& normal,
            engine::Transform* parent = nullptr);

  engine::Ref<engine::Rigidbody> _rigidbody;
  engine::Ref<engine::TrailRenderer> _trail;
  engine::Ref<Character> _shooter;
  BodyPart::WeaponDamage _weaponDamage;
  engine::Vector3 _direction;
  float _destroyTime = 0;
  // The pool that made this bullet; it lives on the object that parents the bullet.
  BulletsPool* _pool = nullptr;
};
