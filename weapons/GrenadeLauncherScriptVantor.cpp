/*
 * Adapts the launcher to the steps all guns share: most methods pass the object itself to
 * GunProcedure, which works on its members, so the state lives here and the logic there. Only the
 * shot is spelled out here, spending a cartridge, playing its effects and launching a projectile.
 * Reload and AutoReload share one path and differ only in the outOfAmmo flag.
 */
#include "weapons/GrenadeLauncherScriptVantor.h"

#include "Source/Scripts/Game/Characters/Character.h"
#include "weapons/GunProcedure.h"

void GrenadeLauncherScriptVantor::OnEnable() {
  GunProcedure::Enable(*this);
}

void GrenadeLauncherScriptVantor::Start() {
  GunProcedure::Start(*this, [this] { SetUpScopes(); });
}

void GrenadeLauncherScriptVantor::SetUpScopes() {
  GunProcedure::SetUpLongGunSights(*this);
  GunProcedure::ShowSilencer(*this);
}

void GrenadeLauncherScriptVantor::Update() {
  GunProcedure::MagazineFrame(*this);
}

void GrenadeLauncherScriptVantor::AnimationCheck() {
  GunProcedure::AnimationCheck(*this, {"Reload"});
}

void GrenadeLauncherScriptVantor::OpenScope() {
  GunProcedure::AimSight(*this, true, _currentAimFOV, _currentAimAnim);
}

void GrenadeLauncherScriptVantor::CloseScope() {
  GunProcedure::AimSight(*this, false, _currentAimFOV, _currentAimAnim);
}

void GrenadeLauncherScriptVantor::Shoot() {
  lastFired = Now();
  isShooting = true;
  SpendCartridge(currentAmmo);
  ShotEffects(false, shootAudioSource.get(), SoundClips.shootSound, {}, _fireParticle.get());
  // From the hip the state is always "Fire"; an aimed shot plays the one named in
  // _currentFireAnim, which must be filled in by then.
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
  GunProcedure::BreakReload(*this);
}

void GrenadeLauncherScriptVantor::OnCarStateChanged(bool isInCar) {
  GunProcedure::CarStateChanged(*this, isInCar);
}
