#include "weapons/BoltActionSniperScriptVantor.h"

#include "Source/Scripts/Game/Characters/Character.h"
#include "engine/scene/World.h"
#include "input/HolvaneInputs.h"

void BoltActionSniperScriptVantor::OnEnable() {
  Publish(currentAmmo, weaponIcon);
  isGrenading = false;
}

void BoltActionSniperScriptVantor::OnDisable() {
  ReleaseScope(isAiming);
}

void BoltActionSniperScriptVantor::Start() {
  StartUp(anim, _character, fpsCamera);
  if (engine::MeshRenderer* muffler = WeaponAttachmentRenderers.silencerRenderer.get())
    muffler->SetEnabled(silencer);
  initialSwayPosition = transform().localPosition();
  if (engine::AudioSource* shot = shootAudioSource.get()) shot->clip = SoundClips.shootSound;
  FillMagazine(currentAmmo, ammo);
  weaponSway = false;
}

void BoltActionSniperScriptVantor::Update() {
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

void BoltActionSniperScriptVantor::AnimationCheck() {
  isReloading = StateIs(anim.get(), {"Reload Open", "Inser Shell", "Reload Close"});
  isInspecting = StateIs(anim.get(), {"Inspect"});
}

void BoltActionSniperScriptVantor::OpenScope() {
  AimScope(true, aimFOV, fovSpeed, fpsCamera.get(), anim.get(), scopeRenderMaterial.get(),
           defaultColor, isAiming, soundHasPlayed, mainAudioSource.get(), SoundClips.aimSound);
}

void BoltActionSniperScriptVantor::CloseScope() {
  AimScope(false, aimFOV, fovSpeed, fpsCamera.get(), anim.get(), scopeRenderMaterial.get(),
           fadeColor, isAiming, soundHasPlayed, mainAudioSource.get(), SoundClips.aimSound);
}

void BoltActionSniperScriptVantor::Shoot() {
  PlayState(anim.get(), isAiming ? "Aim Fire" : "Fire");
  lastFired = Now();
  SpendCartridge(currentAmmo);
  ShotEffects(silencer, shootAudioSource.get(), SoundClips.shootSound,
              SoundClips.silencerShootSound, _fireParticle.get());
  if (const engine::Transform* muzzle = Spawnpoints.bulletSpawnPoint.get())
    FireBullet(_character.get(), _weaponDamage, muzzle->position(), muzzle->forward(), bulletForce);
}

void BoltActionSniperScriptVantor::Reload() {
  // The bolt's clips carry their own sounds.
  Refill(ammo, currentAmmo, outOfAmmo, anim.get(), "Reload Open", nullptr, {});
}

void BoltActionSniperScriptVantor::AutoReload() {
  Refill(ammo, currentAmmo, outOfAmmo, anim.get(), outOfAmmo ? "Reload Open" : "", nullptr, {});
}

void BoltActionSniperScriptVantor::OnCarStateChanged(bool isInCar) {
  if (Holster(isInCar, _character.get(), hasBeenHolstered, holstered, anim.get(),
              mainAudioSource.get(), SoundClips.takeOutSound))
    PlayClip(mainAudioSource.get(), SoundClips.holsterSound);
}
