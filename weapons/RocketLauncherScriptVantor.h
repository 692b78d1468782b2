#pragma once

#include "Source/Scripts/Game/Characters/BodyPart.h"
#include "Source/Scripts/Game/Characters/Player/PlayerWeapon.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Reflect.h"
#include "engine/ui/Sprite.h"
#include "weapons/LauncherPrefabs.h"
#include "weapons/LauncherSpawnpoints.h"

class Character;

// The rocket launcher: one rocket in the tube, fired as a projectile whenever the trigger is
// held and it is loaded; `autoReloadDelay` after each shot it loads the next from the reserve,
// whatever the auto-reload setting says, and shows the rocket in the tube again a little later.
class RocketLauncherScriptVantor : public PlayerWeapon {
 public:
  using prefabs = LauncherPrefabs;
  using spawnpoints = LauncherSpawnpoints;
  struct soundClips {
    FLAGFALL_REFLECT(soundClips, void, shootSound, takeOutSound, holsterSound, reloadSound,
                     aimSound)

    engine::AssetRef<engine::AudioClip> shootSound;
    engine::AssetRef<engine::AudioClip> takeOutSound;
    engine::AssetRef<engine::AudioClip> holsterSound;
    engine::AssetRef<engine::AudioClip> reloadSound;
    engine::AssetRef<engine::AudioClip> aimSound;
  };

  FLAGFALL_REFLECT(RocketLauncherScriptVantor, PlayerWeapon, _gunCamera, fovSpeed, _weaponDamage,
                   weaponIcon, aimFov, projectileRenderer, autoReloadDelay, showProjectileDelay,
                   weaponSway, swayAmount, maxSwayAmount, swaySmoothValue, ammo, grenadeSpawnDelay,
                   mainAudioSource, shootAudioSource, Prefabs, Spawnpoints, SoundClips)

 public:
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::Camera> fpsCamera;
  float fovSpeed = 15;
  engine::AssetRef<engine::Sprite> weaponIcon;
  float aimFov = 18;
  engine::Ref<engine::MeshRenderer> projectileRenderer;  // the rocket seen in the tube
  float autoReloadDelay = 0;
  float showProjectileDelay = 0;
  bool weaponSway = false;
  float swayAmount = 0;
  float maxSwayAmount = 0;
  float swaySmoothValue = 0;
  float grenadeSpawnDelay = 0;
  engine::Ref<engine::AudioSource> mainAudioSource;
  engine::Ref<engine::AudioSource> shootAudioSource;
  prefabs Prefabs;
  spawnpoints Spawnpoints;
  soundClips SoundClips;

  bool isReloading = false;
  bool hasBeenHolstered = false;
  bool holstered = false;
  bool isRunning = false;
  bool isAiming = false;
  bool isWalking = false;
  bool isInspecting = false;
  bool isGrenading = false;
  int currentAmmo = 0;
  bool soundHasPlayed = false;
  bool outOfAmmo = false;
  engine::Vector3 initialSwayPosition;

  void OnEnable() override;
  void Start() override;
  void Update() override;

  void OnCarStateChanged(bool isInCar) override;

 private:
  // The steps every gun shares read and drive its members.
  friend struct GunProcedure;

  void AnimationCheck();
  void OpenScope();
  void CloseScope();
  void Shoot();
  // Both timed sequences of a reload: the next rocket, and the rocket shown in the tube.
  void StartReload();
  engine::Routine AutoReload();
  engine::Routine ShowProjectileDelay();

  engine::Ref<engine::Camera> _gunCamera;
  BodyPart::WeaponDamage _weaponDamage;
  int ammo = 1;
  engine::Ref<Character> _character;
};
