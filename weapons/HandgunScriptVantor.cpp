#include "weapons/HandgunScriptVantor.h"

#include "Source/Scripts/Game/Characters/Character.h"
#include "engine/scene/World.h"
#include "input/HolvaneInputs.h"
#include "weapons/ScopeSlot.h"

namespace {
constexpr std::string_view kReloadEmpty = "Reload Out Of Ammo";
constexpr std::string_view kReloadLeft = "Reload Ammo Left";
constexpr int kSliderLayer = 1;
}  // namespace

void HandgunScriptVantor::OnEnable() {
  Publish(currentAmmo, weaponIcon);
  isGrenading = false;
  // A slide held back when the pistol was put away closes in its own time.
  if (hasStartedSliderBack) StartCoroutine(HandgunSliderBackDelay());
  if (Character* owner = _character.get()) OnCarStateChanged(owner->VehicleData.driver);
}

void HandgunScriptVantor::Start() {
  StartUp(anim, _character, fpsCamera);
  GetAimingPreset();
  SetUpScopes();
  initialSwayPosition = transform().localPosition();
  if (engine::AudioSource* shot = shootAudioSource.get()) shot->clip = SoundClips.shootSound;
  FillMagazine(currentAmmo, ammo);
  weaponSway = false;
}

void HandgunScriptVantor::GetAimingPreset() {
  if (ironSights) {
    _currentAimFov = ironSightsAimFOV;
    _currentAimAnim = "Aim";
    _currentAnimFire = "Aim Fire";
  }
  const weaponAttachmentRenderers& r = WeaponAttachmentRenderers;
  const auto choose = [this](float fov, const char* aim, const char* fire,
                             engine::SpriteRenderer* reticle) {
    _currentAimFov = fov;
    _currentAimAnim = aim;
    _currentAnimFire = fire;
    if (reticle) reticle->SetEnabled(true);
  };
  if (scope2) choose(scope2AimFOV, "Aim Scope 2", "Aim Fire Scope 2", r.scope2SpriteRenderer.get());
  if (scope3) choose(scope3AimFOV, "Aim Scope 3", "Aim Fire Scope 3", r.scope3SpriteRenderer.get());
}

void HandgunScriptVantor::SetUpScopes() {
  ScopeSlot::SetUp({{{},
                     {scope2, scope2Texture, scope2TextureSize, scope2AimFOV},
                     {scope3, scope3Texture, scope3TextureSize, scope3AimFOV},
                     {}}},
                   ironSights, ironSightsAimFOV, ironSights, WeaponAttachmentRenderers, nullptr);
  if (engine::MeshRenderer* muffler = WeaponAttachmentRenderers.silencerRenderer.get())
    muffler->SetEnabled(silencer);
}

void HandgunScriptVantor::Update() {
  const HolvaneInputs* in = input.get();
  if (!in || !MayAct(_character.get())) return;
  AnimationCheck();
  if (in->fire2 && !isReloading && !isRunning && !isInspecting)
    OpenScope();
  else
    CloseScope();
  GrenadeInput(isGrenading, isInspecting, grenadeSpawnDelay, Prefabs.grenadePrefab,
               Spawnpoints.grenadeSpawnPoint, _character, anim.get());
  CheckAmmoCount();
  isShooting = in->fire1 && isReloaded && !outOfAmmo && !isReloading && !isInspecting && !isRunning;
  if (isShooting) Shoot();
  if (reloadingTime > 0) {
    reloadingTime -= world().time().deltaTime;
  } else {
    reloadingTime = 0;
    isReloaded = true;
  }
  if (in->reload && !isReloading && !isInspecting) {
    Reload();
    // The slide goes home after a reload key press, loaded or not.
    StartSliderBack();
  }
  InspectAndMove(anim.get(), isRunning);
}

void HandgunScriptVantor::AnimationCheck() {
  isReloading = StateIs(anim.get(), {kReloadEmpty, kReloadLeft});
  isInspecting = StateIs(anim.get(), {"Inspect"});
}

void HandgunScriptVantor::CheckAmmoCount() {
  if (currentAmmo != 0) {
    outOfAmmo = false;
    if (engine::Animator* animator = anim.get()) animator->SetLayerWeight(kSliderLayer, 0);
    return;
  }
  if (MagazineEmpty(currentAmmo, outOfAmmo, isReloading)) AutoReload();
  SlidePose(true);
}

void HandgunScriptVantor::SlidePose(bool lockedBack) {
  engine::Animator* animator = anim.get();
  if (!animator) return;
  animator->SetBool("Out Of Ammo Slider", lockedBack);
  animator->SetLayerWeight(kSliderLayer, lockedBack ? 1 : 0);
}

void HandgunScriptVantor::OpenScope() {
  Aim(true, _currentAimFov, fovSpeed, fpsCamera.get(), anim.get(), _currentAimAnim, isAiming,
      soundHasPlayed, mainAudioSource.get(), SoundClips.aimSound);
}

void HandgunScriptVantor::CloseScope() {
  Aim(false, _currentAimFov, fovSpeed, fpsCamera.get(), anim.get(), _currentAimAnim, isAiming,
      soundHasPlayed, mainAudioSource.get(), SoundClips.aimSound);
}

void HandgunScriptVantor::Shoot() {
  PlayState(anim.get(), isAiming ? std::string_view(_currentAnimFire) : "Fire");
  ShotEffects(silencer, shootAudioSource.get(), SoundClips.shootSound,
              SoundClips.silencerShootSound, _fireParticle.get());
  SpendCartridge(currentAmmo);
  if (const engine::Transform* muzzle = Spawnpoints.bulletSpawnPoint.get())
    FireBullet(_character.get(), _weaponDamage, muzzle->position(),
               muzzle->forward() + Spread(_spread), bulletForce);
  isReloaded = false;
  reloadingTime = shotsDelay;
}

void HandgunScriptVantor::Reload() {
  const bool empty = outOfAmmo;
  Refill(ammo, currentAmmo, outOfAmmo, anim.get(), empty ? kReloadEmpty : kReloadLeft,
         mainAudioSource.get(),
         empty ? SoundClips.reloadSoundOutOfAmmo : SoundClips.reloadSoundAmmoLeft);
}

void HandgunScriptVantor::AutoReload() {
  if (LoadAmount(ammo) < 1) return;
  StartSliderBack();
  Refill(ammo, currentAmmo, outOfAmmo, anim.get(), outOfAmmo ? kReloadEmpty : "",
         mainAudioSource.get(), SoundClips.reloadSoundOutOfAmmo);
}

void HandgunScriptVantor::StartSliderBack() {
  if (hasStartedSliderBack) return;
  hasStartedSliderBack = true;
  StartCoroutine(HandgunSliderBackDelay());
}

engine::Routine HandgunScriptVantor::HandgunSliderBackDelay() {
  co_await engine::WaitForSeconds{sliderBackTimer};
  SlidePose(false);
  hasStartedSliderBack = false;
}

void HandgunScriptVantor::OnCarStateChanged(bool isInCar) {
  Holster(isInCar, _character.get(), hasBeenHolstered, holstered, anim.get(), mainAudioSource.get(),
          SoundClips.takeOutSound);
}
