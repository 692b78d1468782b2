#include "weapons/RocketLauncherScriptVantor.h"

#include "Source/Scripts/Game/Characters/Character.h"
#include "weapons/GunProcedure.h"

void RocketLauncherScriptVantor::OnEnable() {
  GunProcedure::Enable(*this);
  // A reload cut off when the launcher was put away starts again; a loaded tube shows its
  // rocket.
  if (currentAmmo <= 0) outOfAmmo = false;
  if (engine::MeshRenderer* rocket = projectileRenderer.get(); rocket && currentAmmo > 0)
    rocket->SetEnabled(true);
}

void RocketLauncherScriptVantor::Start() {
  // No sights to set up: the launcher aims over its own tube.
  GunProcedure::Start(*this, [] {});
}

void RocketLauncherScriptVantor::Update() {
  const HolvaneInputs* in = GunProcedure::BeginFrame(*this);
  if (!in) return;
  if (currentAmmo <= 0 && !outOfAmmo) {
    outOfAmmo = true;
    StartReload();
  }
  if (GunProcedure::TriggerHeld(*this, *in)) Shoot();
  // Each frame of the key while it waits empty asks for one more load.
  if (GunProcedure::ReloadKey(*this, *in) && outOfAmmo) StartReload();
  GunProcedure::EndFrame(*this);
}

void RocketLauncherScriptVantor::AnimationCheck() {
  GunProcedure::AnimationCheck(*this, {"Reload"});
}

void RocketLauncherScriptVantor::OpenScope() {
  GunProcedure::AimSight(*this, true, aimFov, "Aim");
}

void RocketLauncherScriptVantor::CloseScope() {
  GunProcedure::AimSight(*this, false, aimFov, "Aim");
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
  GunProcedure::BreakReload(*this);
}

engine::Routine RocketLauncherScriptVantor::ShowProjectileDelay() {
  if (engine::MeshRenderer* rocket = projectileRenderer.get()) rocket->SetEnabled(false);
  co_await engine::WaitForSeconds{showProjectileDelay};
  if (engine::MeshRenderer* rocket = projectileRenderer.get(); rocket && currentAmmo > 0)
    rocket->SetEnabled(true);
}

void RocketLauncherScriptVantor::OnCarStateChanged(bool isInCar) {
  GunProcedure::CarStateChanged(*this, isInCar);
}
