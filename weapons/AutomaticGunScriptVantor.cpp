#include "weapons/AutomaticGunScriptVantor.h"

#include "Source/Scripts/Game/BulletScript.h"
#include "Source/Scripts/Game/Characters/Character.h"
#include "engine/scene/World.h"
#include "framework/GameSettings.h"
#include "framework/WeaponData.h"
#include "input/HolvaneInputs.h"
#include "weapons/ScopeSlot.h"

namespace {
constexpr std::string_view kReloadEmpty = "Reload Out Of Ammo";
constexpr std::string_view kReloadLeft = "Reload Ammo Left";
}  // namespace

void AutomaticGunScriptVantor::OnEnable() {
  Publish(currentAmmo, weaponIcon);
  // A throw cut off when the gun was put away never finished; the hand is free again.
  isGrenading = false;
}

void AutomaticGunScriptVantor::Start() {
  StartUp(anim, _character, fpsCamera);
  SetUpScopes();
  initialSwayPosition = transform().localPosition();
  if (engine::AudioSource* shot = shootAudioSource.get()) shot->clip = SoundClips.shootSound;
  FillMagazine(currentAmmo, ammo);
  weaponSway = false;
}

void AutomaticGunScriptVantor::SetUpScopes() {
  const ScopeSlot::Sight sight = ScopeSlot::SetUpLongGun(*this, &world().log());
  if (engine::MeshRenderer* muffler = WeaponAttachmentRenderers.silencerRenderer.get())
    muffler->SetEnabled(silencer);
  _currentAimFOV = sight.fov;
  _currentAimAnim = sight.aimAnim;
  _currentFireAnim = sight.fireAnim;
}

void AutomaticGunScriptVantor::Update() {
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

void AutomaticGunScriptVantor::AnimationCheck() {
  isReloading = StateIs(anim.get(), {kReloadEmpty, kReloadLeft});
  isInspecting = StateIs(anim.get(), {"Inspect"});
}

void AutomaticGunScriptVantor::OpenScope() {
  Aim(true, _currentAimFOV, fovSpeed, fpsCamera.get(), anim.get(), _currentAimAnim, isAiming,
      soundHasPlayed, mainAudioSource.get(), SoundClips.aimSound);
}

void AutomaticGunScriptVantor::CloseScope() {
  Aim(false, _currentAimFOV, fovSpeed, fpsCamera.get(), anim.get(), _currentAimAnim, isAiming,
      soundHasPlayed, mainAudioSource.get(), SoundClips.aimSound);
}

void AutomaticGunScriptVantor::Shoot() {
  lastFired = Now();
  SpendCartridge(currentAmmo);
  ShotEffects(silencer && WeaponAttachmentRenderers.silencerRenderer, shootAudioSource.get(),
              SoundClips.shootSound, SoundClips.silencerShootSound, _fireParticle.get());
  PlayState(anim.get(), isAiming ? std::string_view(_currentFireAnim) : "Fire");
  if (const engine::Transform* muzzle = Spawnpoints.bulletSpawnPoint.get()) {
    _bulletDirection = muzzle->forward() + spread();
    _bullet = FireBullet(_character.get(), _weaponDamage, muzzle->position(), _bulletDirection,
                         bulletForce);
  }
}

void AutomaticGunScriptVantor::Reload() {
  const bool empty = outOfAmmo;
  if (!Refill(ammo, currentAmmo, outOfAmmo, anim.get(), empty ? kReloadEmpty : kReloadLeft,
              mainAudioSource.get(),
              empty ? SoundClips.reloadSoundOutOfAmmo : SoundClips.reloadSoundAmmoLeft))
    return;
  if (engine::MeshRenderer* cartridge = bulletInMagRenderer.get()) cartridge->SetEnabled(true);
}

void AutomaticGunScriptVantor::AutoReload() {
  const bool empty = outOfAmmo;
  if (!Refill(ammo, currentAmmo, outOfAmmo, anim.get(), empty ? kReloadEmpty : "",
              mainAudioSource.get(), SoundClips.reloadSoundOutOfAmmo))
    return;
  if (engine::MeshRenderer* cartridge = bulletInMagRenderer.get(); cartridge && empty)
    cartridge->SetEnabled(true);
}

void AutomaticGunScriptVantor::OnCarStateChanged(bool isInCar) {
  Holster(isInCar, _character.get(), hasBeenHolstered, holstered, anim.get(), mainAudioSource.get(),
          SoundClips.takeOutSound);
}
