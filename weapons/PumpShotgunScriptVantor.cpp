/*
 * Gives the shared gun steps what is particular to the pump shotgun: its reload states, its shell
 * reloads and a shot of several pellets. GunProcedure::MagazineFrame runs the whole frame and
 * calls back into AnimationCheck, the two scope methods, Shoot and the reloads.
 */
#include "weapons/PumpShotgunScriptVantor.h"

#include "Source/Scripts/Game/Characters/Character.h"
#include "engine/scene/World.h"
#include "weapons/GunProcedure.h"

void PumpShotgunScriptVantor::OnEnable() {
  GunProcedure::Enable(*this);
}

void PumpShotgunScriptVantor::Start() {
  GunProcedure::Start(*this, [this] { SetUpScopes(); });
}

void PumpShotgunScriptVantor::SetUpScopes() {
  GunProcedure::SetUpLongGunSights(*this);
}

void PumpShotgunScriptVantor::Update() {
  GunProcedure::MagazineFrame(*this);
}

void PumpShotgunScriptVantor::AnimationCheck() {
  // All three states count as reloading, so the trigger stays blocked from the breech opening
  // until it has closed.
  GunProcedure::AnimationCheck(*this, {"Reload Open", "Inser Shell", "Reload Close"});
}

void PumpShotgunScriptVantor::OpenScope() {
  GunProcedure::AimSight(*this, true, _currentAimFOV, _currentAimAnim);
}

void PumpShotgunScriptVantor::CloseScope() {
  GunProcedure::AimSight(*this, false, _currentAimFOV, _currentAimAnim);
}

void PumpShotgunScriptVantor::Shoot() {
  lastFired = Now();
  // One shell, however many pellets it holds.
  SpendCartridge(currentAmmo);
  ShotEffects(false, shootAudioSource.get(), SoundClips.shootSound, {}, _fireParticle.get());
  PlayState(anim.get(), isAiming ? std::string_view(_currentFireAnim) : "Fire");
  engine::Random& random = world().random();
  const spawnpoints& points = Spawnpoints;
  // With eight points set, one shell sends eight bullets; an empty entry just sends one fewer.
  for (const auto& ref : points.bulletSpawnPoint) {
    engine::Transform* point = ref.get();
    if (!point) continue;
    if (points.useRandomBulletSpawnRotation) {
      const float x =
          random.Range(points.bulletSpawnPointMinRotation, points.bulletSpawnPointMaxRotation);
      const float y =
          random.Range(points.bulletSpawnPointMinRotation, points.bulletSpawnPointMaxRotation);
      // Must come before forward() is read below, or the turn would miss this bullet. The angles
      // are replaced, not added, so they do not build up from shot to shot.
      point->SetLocalEulerAngles({x, y, 0});
    }
    FireBullet(_character.get(), _weaponDamage, point->position(),
               point->forward() + Spread(_spread), bulletForce);
  }
}

void PumpShotgunScriptVantor::Reload() {
  GunProcedure::ShellReload(*this, true);
}

void PumpShotgunScriptVantor::AutoReload() {
  GunProcedure::ShellReload(*this, false);
}

void PumpShotgunScriptVantor::OnCarStateChanged(bool isInCar) {
  GunProcedure::CarStateChanged(*this, isInCar);
}
