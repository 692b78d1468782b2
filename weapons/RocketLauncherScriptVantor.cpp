#include "weapons/RocketLauncherScriptVantor.h"

#include "Source/Scripts/Game/Characters/Character.h"
#include "engine/scene/World.h"
#include "input/HolvaneInputs.h"

void RocketLauncherScriptVantor::OnEnable() {
  Publish(currentAmmo, weaponIcon);
  isGrenading = false;
  // A reload cut off when the launcher was put away starts again; a loaded tube shows its
  // rocket.
  if (currentAmmo <= 0) outOfAmmo = false;
  if (engine::MeshRenderer* rocket = projectileRenderer.get(); rocket && currentAmmo > 0)
    rocket->SetEnabled(true);
}

void RocketLauncherScriptVantor::Start() {
  StartUp(anim, _character, fpsCamera);
  initialSwayPosition = transform().localPosition();
  if (engine::AudioSource* shot = shootAudioSource.get()) shot->clip = SoundClips.shootSound;
  FillMagazine(currentAmmo, ammo);
  weaponSway = false;
}

void RocketLauncherScriptVantor::Update() {
  const HolvaneInputs* in = input.get();
  if (!in || !MayAct(_character.get())) return;
  AnimationCheck();
  if (in->fire2 && !isReloading && !isRunning && !isInspecting)
    OpenScope();
  else
    CloseScope();
  GrenadeInput(isGrenading, isInspecting, grenadeSpawnDelay, Prefabs.grenadePrefab,
               Spawnpoints.grenadeSpawnPoint, _character, anim.get());
  if (currentAmmo <= 0 && !outOfAmmo) {
    outOfAmmo = true;
    StartReload();
  }
  if (in->fire1 && !outOfAmmo && !isReloading && !isInspecting && !isRunning) Shoot();
  // Each frame of the key while it waits empty asks for one more load.
  if (in->reload && !isReloading && !isInspecting && outOfAmmo) StartReload();
  InspectAndMove(anim.get(), isRunning);
}

void RocketLauncherScriptVantor::AnimationCheck() {
  isReloading = StateIs(anim.get(), {"Reload"});
  isInspecting = StateIs(anim.get(), {"Inspect"});
}

void RocketLauncherScriptVantor::OpenScope() {
  Aim(true, aimFov, fovSpeed, fpsCamera.get(), anim.get(), "Aim", isAiming, soundHasPlayed,
      mainAudioSource.get(), SoundClips.aimSound);
}

void RocketLauncherScriptVantor::CloseScope() {
  Aim(false, aimFov, fovSpeed, fpsCamera.get(), anim.get(), "Aim", isAiming, soundHasPlayed,
      mainAudioSource.get(), SoundClips.aimSound);
}

void RocketLauncherScriptVantor::Shoot() {
  PlayState(anim.get(), "Fire");
  LaunchProjectile(Prefabs.projectilePrefab, Spawnpoints.bulletSpawnPoint.get(), _character.get(),
                   _weaponDamage);
  SpendCartridge(currentAmmo);
  PlayClip(shootAudioSource.get(), SoundClips.shootSound);
  // The second play decides what shows.
  PlayState(anim.get(), isAiming ? "Aim Fire" : "Fire");
}

void RocketLauncherScriptVantor::StartReload() {
  StartCoroutine(AutoReload());
  StartCoroutine(ShowProjectileDelay());
}

engine::Routine RocketLauncherScriptVantor::AutoReload() {
  co_await engine::WaitForSeconds{autoReloadDelay};
  Refill(ammo, currentAmmo, outOfAmmo, anim.get(), outOfAmmo ? "Reload" : "", mainAudioSource.get(),
         SoundClips.reloadSound);
}

engine::Routine RocketLauncherScriptVantor::ShowProjectileDelay() {
  if (engine::MeshRenderer* rocket = projectileRenderer.get()) rocket->SetEnabled(false);
  co_await engine::WaitForSeconds{showProjectileDelay};
  if (engine::MeshRenderer* rocket = projectileRenderer.get(); rocket && currentAmmo > 0)
    rocket->SetEnabled(true);
}

void RocketLauncherScriptVantor::OnCarStateChanged(bool isInCar) {
  Holster(isInCar, _character.get(), hasBeenHolstered, holstered, anim.get(), mainAudioSource.get(),
          SoundClips.takeOutSound);
}
