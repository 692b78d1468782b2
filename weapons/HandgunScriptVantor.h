#pragma once

#include <string>

#include "Source/Scripts/Game/Characters/BodyPart.h"
#include "Source/Scripts/Game/Characters/Player/PlayerWeapon.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/rendering/Texture.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Reflect.h"
#include "engine/ui/Sprite.h"
#include "weapons/GunPrefabs.h"
#include "weapons/GunSoundClips.h"
#include "weapons/GunSpawnpoints.h"
#include "weapons/ScopeRenderers.h"

class Character;

// The pistol: a shot each time the trigger finds it ready, ready again `shotsDelay` after the
// last; iron sights or scopes 2 and 3. An empty magazine holds the slide back (a pose on
// animator layer 1) until it is reloaded and the slide has had `sliderBackTimer` to close.
class HandgunScriptVantor : public PlayerWeapon {
 public:
  // The four-slot attachment record; the pistol only has scopes 2 and 3.
  using weaponAttachmentRenderers = ScopeRenderers;
  using prefabs = GunPrefabs;
  using spawnpoints = GunSpawnpoints;
  using soundClips = GunSoundClips;

  FLAGFALL_REFLECT(HandgunScriptVantor, PlayerWeapon, _gunCamera, fovSpeed, _weaponDamage,
                   weaponIcon, scope2, scope2Texture, scope2TextureSize, scope2AimFOV, scope3,
                   scope3Texture, scope3TextureSize, scope3AimFOV, ironSights, alwaysShowIronSights,
                   ironSightsAimFOV, silencer, weaponSway, swayAmount, maxSwayAmount,
                   swaySmoothValue, _spread, ammo, bulletForce, _fireParticle, grenadeSpawnDelay,
                   sliderBackTimer, shotsDelay, autoReloadDelay, mainAudioSource, shootAudioSource,
                   WeaponAttachmentRenderers, Prefabs, Spawnpoints, SoundClips)

 public:
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::Camera> fpsCamera;
  engine::AssetRef<engine::Sprite> weaponIcon;
  bool scope2 = false;
  engine::AssetRef<engine::Texture> scope2Texture;
  float scope2TextureSize = 0.01f;
  float scope2AimFOV = 25;
  bool scope3 = false;
  engine::AssetRef<engine::Texture> scope3Texture;
  float scope3TextureSize = 0.025f;
  float scope3AimFOV = 20;
  bool ironSights = false;
  bool alwaysShowIronSights = false;  // the pistol shows its iron sights only when chosen
  float ironSightsAimFOV = 16;
  bool silencer = false;
  bool weaponSway = false;
  float swayAmount = 0.02f;
  float maxSwayAmount = 0.06f;
  float swaySmoothValue = 4;
  int ammo = 0;
  float bulletForce = 400;
  float grenadeSpawnDelay = 0.35f;
  float sliderBackTimer = 1.58f;
  float shotsDelay = 0;
  float autoReloadDelay = 0;  // kept for the template; reloads start at once
  engine::Ref<engine::AudioSource> mainAudioSource;
  engine::Ref<engine::AudioSource> shootAudioSource;
  weaponAttachmentRenderers WeaponAttachmentRenderers;
  prefabs Prefabs;
  spawnpoints Spawnpoints;
  soundClips SoundClips;

  bool isReloading = false;
  bool hasBeenHolstered = false;
  bool holstered = false;
  bool isRunning = false;
  bool isAiming = false;
  bool isShooting = false;
  bool isWalking = false;
  bool isInspecting = false;
  bool isGrenading = false;
  int currentAmmo = 0;
  bool soundHasPlayed = false;
  bool outOfAmmo = false;
  bool isReloaded = true;  // ready to fire
  bool hasStartedSliderBack = false;
  float reloadingTime = 0;  // left of the countdown to the next shot
  engine::Vector3 initialSwayPosition;

  void OnEnable() override;
  void Start() override;
  void Update() override;

  void OnCarStateChanged(bool isInCar) override;

 private:
  // The steps every gun shares read and drive its members.
  friend struct GunProcedure;

  void GetAimingPreset();
  void SetUpScopes();
  void AnimationCheck();
  void CheckAmmoCount();
  void OpenScope();
  void CloseScope();
  void Shoot();
  void Reload();
  void AutoReload();
  void StartSliderBack();
  engine::Routine HandgunSliderBackDelay();
  void SlidePose(bool lockedBack);

  engine::Ref<engine::Camera> _gunCamera;
  float fovSpeed = 15;
  BodyPart::WeaponDamage _weaponDamage;
  float _spread = 0;
  engine::Ref<engine::ParticleSystem> _fireParticle;
  float _currentAimFov = 0;
  std::string _currentAimAnim;
  std::string _currentAnimFire;
  engine::Ref<Character> _character;
};
