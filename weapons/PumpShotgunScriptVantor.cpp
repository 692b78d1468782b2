#include "weapons/PumpShotgunScriptVantor.h"

#include "Source/Scripts/Game/Characters/Character.h"
#include "engine/scene/World.h"
#include "input/HolvaneInputs.h"
#include "weapons/ScopeSlot.h"

void PumpShotgunScriptVantor::OnEnable() {
  Publish(currentAmmo, weaponIcon);
  isGrenading = false;
}

void PumpShotgunScriptVantor::Start() {
  StartUp(anim, _character, fpsCamera);
  SetUpScopes();
  initialSwayPosition = transform().localPosition();
  if (engine::AudioSource* shot = shootAudioSource.get()) shot->clip = SoundClips.shootSound;
  FillMagazine(currentAmmo, ammo);
  weaponSway = false;
}

void PumpShotgunScriptVantor::SetUpScopes() {
  const ScopeSlot::Sight sight = ScopeSlot::SetUpLongGun(*this, &world().log());
  _currentAimFOV = sight.fov;
  _currentAimAnim = sight.aimAnim;
  _currentFireAnim = sight.fireAnim;
}

void PumpShotgunScriptVantor::Update() {
  const HolvaneInputs* in = input.get();
  if (!in || !MayAct(_character.get())) return;
  AnimationCheck();
  if (in->fire2 && !isReloading && !isRunning && !isInspecting)
    OpenScope();
  else
    CloseScope();
  GrenadeInput(isGrenading, isInspecting, grenadeSpawnDelay, Prefabs.grenadePrefab,
               Spawnpoints.grenadeSpawnPoint, _character, anim.get());
  if (MagazineEmpty(currentAmmo, outOfAmmo, isReloading)) AutoReload();
  isShooting = in->fire1 && !outOfAmmo && !isReloading && !isInspecting && !isRunning;
  if (isShooting && IntervalPassed(lastFired, fireRate)) Shoot();
  if (in->reload && !isReloading && !isInspecting) Reload();
  InspectAndMove(anim.get(), isRunning);
}

void PumpShotgunScriptVantor::AnimationCheck() {
  isReloading = StateIs(anim.get(), {"Reload Open", "Inser Shell", "Reload Close"});
  isInspecting = StateIs(anim.get(), {"Inspect"});
}

void PumpShotgunScriptVantor::OpenScope() {
  Aim(true, _currentAimFOV, fovSpeed, fpsCamera.get(), anim.get(), _currentAimAnim, isAiming,
      soundHasPlayed, mainAudioSource.get(), SoundClips.aimSound);
}

void PumpShotgunScriptVantor::CloseScope() {
  Aim(false, _currentAimFOV, fovSpeed, fpsCamera.get(), anim.get(), _currentAimAnim, isAiming,
      soundHasPlayed, mainAudioSource.get(), SoundClips.aimSound);
}

void PumpShotgunScriptVantor::Shoot() {
  lastFired = Now();
  // One shell, however many pellets it holds.
  SpendCartridge(currentAmmo);
  ShotEffects(false, shootAudioSource.get(), SoundClips.shootSound, {}, _fireParticle.get());
  PlayState(anim.get(), isAiming ? std::string_view(_currentFireAnim) : "Fire");
  engine::Random& random = world().random();
  const spawnpoints& points = Spawnpoints;
  for (const auto& ref : points.bulletSpawnPoint) {
    engine::Transform* point = ref.get();
    if (!point) continue;
    if (points.useRandomBulletSpawnRotation) {
      const float x =
          random.Range(points.bulletSpawnPointMinRotation, points.bulletSpawnPointMaxRotation);
      const float y =
          random.Range(points.bulletSpawnPointMinRotation, points.bulletSpawnPointMaxRotation);
      point->SetLocalEulerAngles({x, y, 0});
    }
    FireBullet(_character.get(), _weaponDamage, point->position(),
               point->forward() + Spread(_spread), bulletForce);
  }
}

void PumpShotgunScriptVantor::Reload() {
  // The shell clips carry their own sounds.
  Refill(ammo, currentAmmo, outOfAmmo, anim.get(), "Reload Open", nullptr, {});
}

void PumpShotgunScriptVantor::AutoReload() {
  Refill(ammo, currentAmmo, outOfAmmo, anim.get(), outOfAmmo ? "Reload Open" : "", nullptr, {});
}

void PumpShotgunScriptVantor::OnCarStateChanged(bool isInCar) {
  Holster(isInCar, _character.get(), hasBeenHolstered, holstered, anim.get(), mainAudioSource.get(),
          SoundClips.takeOutSound);
}
