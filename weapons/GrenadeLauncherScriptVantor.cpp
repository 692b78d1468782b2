#include "weapons/GrenadeLauncherScriptVantor.h"

#include "Source/Scripts/Game/Characters/Character.h"
#include "engine/scene/World.h"
#include "input/HolvaneInputs.h"
#include "weapons/ScopeSlot.h"

void GrenadeLauncherScriptVantor::OnEnable() {
  Publish(currentAmmo, weaponIcon);
  isGrenading = false;
}

void GrenadeLauncherScriptVantor::Start() {
  StartUp(anim, _character, fpsCamera);
  SetUpScopes();
  initialSwayPosition = transform().localPosition();
  if (engine::AudioSource* shot = shootAudioSource.get()) shot->clip = SoundClips.shootSound;
  FillMagazine(currentAmmo, ammo);
  weaponSway = false;
}

void GrenadeLauncherScriptVantor::SetUpScopes() {
  const ScopeSlot::Sight sight = ScopeSlot::SetUpLongGun(*this, &world().log());
  if (engine::MeshRenderer* muffler = WeaponAttachmentRenderers.silencerRenderer.get())
    muffler->SetEnabled(silencer);
  _currentAimFOV = sight.fov;
  _currentAimAnim = sight.aimAnim;
  _currentFireAnim = sight.fireAnim;
}

void GrenadeLauncherScriptVantor::Update() {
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

void GrenadeLauncherScriptVantor::AnimationCheck() {
  isReloading = StateIs(anim.get(), {"Reload"});
  isInspecting = StateIs(anim.get(), {"Inspect"});
}

void GrenadeLauncherScriptVantor::OpenScope() {
  Aim(true, _currentAimFOV, fovSpeed, fpsCamera.get(), anim.get(), _currentAimAnim, isAiming,
      soundHasPlayed, mainAudioSource.get(), SoundClips.aimSound);
}

void GrenadeLauncherScriptVantor::CloseScope() {
  Aim(false, _currentAimFOV, fovSpeed, fpsCamera.get(), anim.get(), _currentAimAnim, isAiming,
      soundHasPlayed, mainAudioSource.get(), SoundClips.aimSound);
}

void GrenadeLauncherScriptVantor::Shoot() {
  lastFired = Now();
  isShooting = true;
  SpendCartridge(currentAmmo);
  ShotEffects(false, shootAudioSource.get(), SoundClips.shootSound, {}, _fireParticle.get());
  PlayState(anim.get(), isAiming ? std::string_view(_currentFireAnim) : "Fire");
  LaunchProjectile(Prefabs.projectilePrefab, Spawnpoints.bulletSpawnPoint.get(), _character.get(),
                   _weaponDamage);
}

void GrenadeLauncherScriptVantor::Reload() {
  // The break action always shows its reload, even over a loaded barrel.
  outOfAmmo = true;
  AutoReload();
}

void GrenadeLauncherScriptVantor::AutoReload() {
  Refill(ammo, currentAmmo, outOfAmmo, anim.get(), outOfAmmo ? "Reload" : "", mainAudioSource.get(),
         SoundClips.reloadSound);
}

void GrenadeLauncherScriptVantor::OnCarStateChanged(bool isInCar) {
  Holster(isInCar, _character.get(), hasBeenHolstered, holstered, anim.get(), mainAudioSource.get(),
          SoundClips.takeOutSound);
}
