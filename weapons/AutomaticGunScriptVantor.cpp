/*
 * Binds the automatic gun to the steps in GunProcedure, with most methods passing the gun itself
 * to one of them. Written out here are the shot and the showing of the cartridge in the magazine
 * after a reload.
 */
#include "weapons/AutomaticGunScriptVantor.h"

#include "Source/Scripts/Game/BulletScript.h"
#include "Source/Scripts/Game/Characters/Character.h"
#include "weapons/GunProcedure.h"

void AutomaticGunScriptVantor::OnEnable() {
  GunProcedure::Enable(*this);
}

void AutomaticGunScriptVantor::Start() {
  GunProcedure::Start(*this, [this] { SetUpScopes(); });
}

void AutomaticGunScriptVantor::SetUpScopes() {
  GunProcedure::SetUpLongGunSights(*this);
  GunProcedure::ShowSilencer(*this);
}

void AutomaticGunScriptVantor::Update() {
  GunProcedure::MagazineFrame(*this);
}

void AutomaticGunScriptVantor::AnimationCheck() {
  GunProcedure::AnimationCheck(*this, {GunProcedure::kReloadEmpty, GunProcedure::kReloadLeft});
}

void AutomaticGunScriptVantor::OpenScope() {
  GunProcedure::AimSight(*this, true, _currentAimFOV, _currentAimAnim);
}

void AutomaticGunScriptVantor::CloseScope() {
  GunProcedure::AimSight(*this, false, _currentAimFOV, _currentAimAnim);
}

void AutomaticGunScriptVantor::Shoot() {
  lastFired = Now();
  SpendCartridge(currentAmmo);
  // The shot counts as silenced only when the silencer is switched on and its renderer is present.
  ShotEffects(silencer && WeaponAttachmentRenderers.silencerRenderer, shootAudioSource.get(),
              SoundClips.shootSound, SoundClips.silencerShootSound, _fireParticle.get());
  PlayState(anim.get(), isAiming ? std::string_view(_currentFireAnim) : "Fire");
  // Without a spawn point the cartridge is still spent and the effects play, but no bullet leaves.
  if (const engine::Transform* muzzle = Spawnpoints.bulletSpawnPoint.get()) {
    _bulletDirection = muzzle->forward() + spread();
    _bullet = FireBullet(_character.get(), _weaponDamage, muzzle->position(), _bulletDirection,
                         bulletForce);
  }
}

void AutomaticGunScriptVantor::Reload() {
  if (!GunProcedure::MagazineReload(*this)) return;
  if (engine::MeshRenderer* cartridge = bulletInMagRenderer.get()) cartridge->SetEnabled(true);
}

void AutomaticGunScriptVantor::AutoReload() {
  // Read before the call, so a change the shared step makes to `outOfAmmo` cannot affect the
  // choice below.
  const bool empty = outOfAmmo;
  if (!GunProcedure::MagazineAutoReload(*this)) return;
  // Unlike Reload, this shows the cartridge only if the gun had run out.
  if (engine::MeshRenderer* cartridge = bulletInMagRenderer.get(); cartridge && empty)
    cartridge->SetEnabled(true);
}

void AutomaticGunScriptVantor::OnCarStateChanged(bool isInCar) {
  GunProcedure::CarStateChanged(*this, isInCar);
}
