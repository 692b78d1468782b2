/*
 * Runs the pistol on top of the shared gun steps, adding two things of its own: a countdown
 * between shots and a slide that stays back on an empty magazine. Shoot clears isReloaded and
 * loads reloadingTime, and Update counts that down until the trigger counts again. CheckAmmoCount
 * poses the slide back while the magazine is empty, and HandgunSliderBackDelay poses it forward
 * later, with hasStartedSliderBack keeping a single wait under way.
 */
#include "weapons/HandgunScriptVantor.h"

#include "Source/Scripts/Game/Characters/Character.h"
#include "engine/scene/World.h"
#include "weapons/GunProcedure.h"
#include "weapons/ScopeSlot.h"

namespace {
constexpr int kSliderLayer = 1;
}  // namespace

// The coroutine is started directly here, because StartSliderBack returns at once while its flag
// is still set.
void HandgunScriptVantor::OnEnable() {
  GunProcedure::Enable(*this);
  // A slide held back when the pistol was put away closes in its own time.
  if (hasStartedSliderBack) StartCoroutine(HandgunSliderBackDelay());
  if (Character* owner = _character.get()) OnCarStateChanged(owner->VehicleData.driver);
}

void HandgunScriptVantor::Start() {
  GunProcedure::Start(*this, [this] {
    GetAimingPreset();
    SetUpScopes();
  });
}

// Later choices overwrite earlier ones: with iron sights and scope 3 both set, the pistol aims
// with scope 3's field of view and animations.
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
  // The empty first and last entries keep scopes 2 and 3 in their own places among the four slots.
  ScopeSlot::SetUp({{{},
                     {scope2, scope2Texture, scope2TextureSize, scope2AimFOV},
                     {scope3, scope3Texture, scope3TextureSize, scope3AimFOV},
                     {}}},
                   ironSights, ironSightsAimFOV, ironSights, WeaponAttachmentRenderers, nullptr);
  GunProcedure::ShowSilencer(*this);
}

void HandgunScriptVantor::Update() {
  const HolvaneInputs* in = GunProcedure::BeginFrame(*this);
  if (!in) return;
  // Comes after BeginFrame, which refreshes isReloading, and before the trigger test, which reads
  // outOfAmmo.
  CheckAmmoCount();
  isShooting = isReloaded && GunProcedure::TriggerHeld(*this, *in);
  if (isShooting) Shoot();
  // The countdown starts in the frame of the shot. With a shotsDelay of 0.1 and frames of 0.04 it
  // leaves 0.06, 0.02, then -0.02; the fourth frame sets isReloaded and the fifth can fire.
  if (reloadingTime > 0) {
    reloadingTime -= world().time().deltaTime;
  } else {
    reloadingTime = 0;
    isReloaded = true;
  }
  if (GunProcedure::ReloadKey(*this, *in)) {
    Reload();
    // The slide goes home after a reload key press, loaded or not.
    StartSliderBack();
  }
  GunProcedure::EndFrame(*this);
}

void HandgunScriptVantor::AnimationCheck() {
  GunProcedure::AnimationCheck(*this, {GunProcedure::kReloadEmpty, GunProcedure::kReloadLeft});
}

void HandgunScriptVantor::CheckAmmoCount() {
  if (currentAmmo != 0) {
    outOfAmmo = false;
    // Only the layer's weight drops here; the animator bool stays set until SlidePose(false) runs.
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
  GunProcedure::AimSight(*this, true, _currentAimFov, _currentAimAnim);
}

void HandgunScriptVantor::CloseScope() {
  GunProcedure::AimSight(*this, false, _currentAimFov, _currentAimAnim);
}

void HandgunScriptVantor::Shoot() {
  // The string_view keeps the conditional from copying the std::string on each shot.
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
  GunProcedure::MagazineReload(*this);
}

void HandgunScriptVantor::AutoReload() {
  // With nothing to load the slide's wait must not start, so the slide stays back.
  if (LoadAmount(ammo) < 1) return;
  StartSliderBack();
  GunProcedure::MagazineAutoReload(*this);
}

void HandgunScriptVantor::StartSliderBack() {
  if (hasStartedSliderBack) return;
  hasStartedSliderBack = true;
  StartCoroutine(HandgunSliderBackDelay());
}

// The flag is cleared only after the wait, so a wait that is cut off leaves it set for OnEnable to
// begin a full one again.
engine::Routine HandgunScriptVantor::HandgunSliderBackDelay() {
  co_await engine::WaitForSeconds{sliderBackTimer};
  SlidePose(false);
  hasStartedSliderBack = false;
}

void HandgunScriptVantor::OnCarStateChanged(bool isInCar) {
  GunProcedure::CarStateChanged(*this, isInCar);
}
