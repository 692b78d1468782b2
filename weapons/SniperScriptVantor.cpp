#include "weapons/SniperScriptVantor.h"

#include "Source/Scripts/Game/Characters/Character.h"
#include "engine/scene/World.h"
#include "framework/WeaponData.h"
#include "input/HolvaneInputs.h"

namespace {
constexpr std::string_view kReloadEmpty = "Reload Out Of Ammo";
constexpr std::string_view kReloadLeft = "Reload Ammo Left";
}  // namespace

void SniperScriptVantor::OnEnable() {
  Publish(currentAmmo, weaponIcon);
  isGrenading = false;
}

void SniperScriptVantor::OnDisable() {
  ReleaseScope(isAiming);
}

void SniperScriptVantor::Start() {
  StartUp(anim, _character, fpsCamera);
  if (engine::MeshRenderer* muffler = WeaponAttachmentRenderers.silencerRenderer.get())
    muffler->SetEnabled(silencer);
  initialSwayPosition = transform().localPosition();
  if (engine::AudioSource* shot = shootAudioSource.get()) shot->clip = SoundClips.shootSound;
  FillMagazine(currentAmmo, ammo);
  weaponSway = false;
}

void SniperScriptVantor::Update() {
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
  const bool trigger = in->fire1 && !outOfAmmo && !isReloading && !isInspecting && !isRunning;
  if (trigger && IntervalPassed(lastFired, fireRate)) Shoot();
  if (in->reload && !isReloading && !isInspecting) Reload();
  InspectAndMove(anim.get(), isRunning);
}

void SniperScriptVantor::AnimationCheck() {
  isReloading = StateIs(anim.get(), {kReloadEmpty, kReloadLeft});
  isInspecting = StateIs(anim.get(), {"Inspect"});
}

void SniperScriptVantor::OpenScope() {
  AimScope(true, aimFOV, fovSpeed, fpsCamera.get(), anim.get(), scopeRenderMaterial.get(),
           defaultColor, isAiming, soundHasPlayed, mainAudioSource.get(), SoundClips.aimSound);
}

void SniperScriptVantor::CloseScope() {
  AimScope(false, aimFOV, fovSpeed, fpsCamera.get(), anim.get(), scopeRenderMaterial.get(),
           fadeColor, isAiming, soundHasPlayed, mainAudioSource.get(), SoundClips.aimSound);
}

void SniperScriptVantor::Shoot() {
  PlayState(anim.get(), isAiming ? "Aim Fire" : "Fire");
  lastFired = Now();
  SpendCartridge(currentAmmo);
  ShotEffects(silencer, shootAudioSource.get(), SoundClips.shootSound,
              SoundClips.silencerShootSound, _fireParticle.get());
  if (const engine::Transform* muzzle = Spawnpoints.bulletSpawnPoint.get())
    FireBullet(_character.get(), _weaponDamage, muzzle->position(), muzzle->forward(), bulletForce);
}

void SniperScriptVantor::Reload() {
  const bool empty = outOfAmmo;
  Refill(ammo, currentAmmo, outOfAmmo, anim.get(), empty ? kReloadEmpty : kReloadLeft,
         mainAudioSource.get(),
         empty ? SoundClips.reloadSoundOutOfAmmo : SoundClips.reloadSoundAmmoLeft);
}

void SniperScriptVantor::AutoReload() {
  Refill(ammo, currentAmmo, outOfAmmo, anim.get(), outOfAmmo ? kReloadEmpty : "",
         mainAudioSource.get(), SoundClips.reloadSoundOutOfAmmo);
}

void SniperScriptVantor::OnCarStateChanged(bool isInCar) {
  Holster(isInCar, _character.get(), hasBeenHolstered, holstered, anim.get(), mainAudioSource.get(),
          SoundClips.takeOutSound);
}
