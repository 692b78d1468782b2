#pragma once

#include "Source/Scripts/Game/Characters/BodyPart.h"
#include "Source/Scripts/Game/Characters/Player/PlayerWeapon.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Sprite.h"
#include "weapons/GunPrefabs.h"
#include "weapons/SilencerRenderers.h"

class Character;

// The bolt-action sniper: as the sniper rifle, but loaded through an opened bolt ("Reload
// Open", "Inser Shell", "Reload Close"), with no reload sound of its own, and it sounds its
// holstering when its owner takes the wheel.
class BoltActionSniperScriptVantor : public PlayerWeapon {
 public:
  using weaponAttachmentRenderers = SilencerRenderers;
  using prefabs = GunPrefabs;
  struct spawnpoints {
    FLAGFALL_REFLECT(spawnpoints, void, casingDelayTimer, casingSpawnPoint, bulletSpawnPoint,
                     grenadeSpawnPoint)

    float casingDelayTimer = 0;  // kept for the template; no casings are thrown
    engine::Ref<engine::Transform> casingSpawnPoint;
    engine::Ref<engine::Transform> bulletSpawnPoint;
    engine::Ref<engine::Transform> grenadeSpawnPoint;
  };
  struct soundClips {
    FLAGFALL_REFLECT(soundClips, void, shootSound, silencerShootSound, takeOutSound, holsterSound,
                     aimSound)

    engine::AssetRef<engine::AudioClip> shootSound;
    engine::AssetRef<engine::AudioClip> silencerShootSound;
    engine::AssetRef<engine::AudioClip> takeOutSound;
    engine::AssetRef<engine::AudioClip> holsterSound;
    engine::AssetRef<engine::AudioClip> aimSound;
  };

  FLAGFALL_REFLECT(BoltActionSniperScriptVantor, PlayerWeapon, _gunCamera, fovSpeed, _weaponDamage,
                   weaponIcon, aimFOV, autoReloadDelay, scopeRenderMaterial, fadeColor,
                   defaultColor, silencer, weaponSway, swayAmount, maxSwayAmount, swaySmoothValue,
                   fireRate, ammo, bulletForce, _fireParticle, grenadeSpawnDelay, mainAudioSource,
                   shootAudioSource, WeaponAttachmentRenderers, Prefabs, Spawnpoints, SoundClips)

 public:
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::Camera> fpsCamera;
  float fovSpeed = 15;
  engine::AssetRef<engine::Sprite> weaponIcon;
  float aimFOV = 0;
  float autoReloadDelay = 0;  // kept for the template; reloads start at once
  // The scope's lens, whose own material takes the two colours.
  engine::Ref<engine::MeshRenderer> scopeRenderMaterial;
  engine::Color fadeColor;     // the lens from the hip
  engine::Color defaultColor;  // the lens while aiming
  bool silencer = false;
  bool weaponSway = false;
  float swayAmount = 0.02f;
  float maxSwayAmount = 0.06f;
  float swaySmoothValue = 4;
  float fireRate = 0;
  int ammo = 0;
  float bulletForce = 400;
  float grenadeSpawnDelay = 0.35f;
  engine::Ref<engine::AudioSource> mainAudioSource;
  engine::Ref<engine::AudioSource> shootAudioSource;
  weaponAttachmentRenderers WeaponAttachmentRenderers;
  prefabs Prefabs;
  spawnpoints Spawnpoints;
  soundClips SoundClips;

  double lastFired = 0;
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
  engine::Vector3 initialSwayPosition;

  void OnEnable() override;
  void OnDisable() override;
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
  void Reload();
  void AutoReload();

  engine::Ref<engine::Camera> _gunCamera;
  BodyPart::WeaponDamage _weaponDamage;
  engine::Ref<engine::ParticleSystem> _fireParticle;
  engine::Ref<Character> _character;
};
