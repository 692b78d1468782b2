/*
 * Explode records the shooter and starts a single countdown; ExplosionSequence then swaps the
 * barrel for its wreck, hands the damage to Blast, raises OnPropExploded and destroys the object.
 */
#include "weapons/ExplosiveBarrelScript.h"

#include "Source/Scripts/Game/Characters/Character.h"
#include "Source/Scripts/Game/MatchManager.h"
#include "engine/scene/World.h"
#include "weapons/Blast.h"

using engine::Vector3;

void ExplosiveBarrelScript::Explode(Character* shooter) {
  randomTime = world().random().Range(minTime, maxTime);
  _shooter = shooter;
  explode = true;
  // A barrel already counting down must not start a second sequence, or it would blow up twice.
  if (routineStarted) return;
  StartCoroutine(ExplosionSequence());
  routineStarted = true;
}

engine::Routine ExplosiveBarrelScript::ExplosionSequence() {
  co_await engine::WaitForSeconds{randomTime};
  engine::World& w = world();
  const Vector3 at = transform().position();
  // Looked for before the wreck stands in the way.
  const auto ground = Blast::GroundBelow(w, transform());
  if (destroyedBarrelPrefab) w.Instantiate(*destroyedBarrelPrefab, at, transform().rotation());
  Character* shooter = _shooter.get();
  const Blast blast{at,  explosionRadius, explosionForce, shooter, _weaponDamage, _toVehicleDamage,
                    true};
  blast.Apply(w, _colliders, _damaged);
  // The effect's forward axis is turned onto the ground normal, so on flat ground it points
  // straight up. Without ground the effect is skipped, but the damage above still counts.
  if (explosionPrefab && ground)
    w.Instantiate(*explosionPrefab, ground->point,
                  engine::Quaternion::FromToRotation(Vector3::forward(), ground->normal));
  if (MatchManager* manager = MatchManager::Instance(w)) manager->OnPropExploded.Raise(shooter);
  w.Destroy(gameObject());
}
