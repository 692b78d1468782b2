/*
 * Holds the shotgun's template settings, its run-time state and the steps that GunProcedure calls
 * on it. Those shared steps are templates that reach the members by name, so renaming one of the
 * members they use, such as currentAmmo or SoundClips, breaks their build. The flags and counters
 * that change in play stay out of the reflected list.
 */
#pragma once

#include <string>
#include <vector>

#include "Source/Scripts/Game/Characters/BodyPart.h"
#include "Source/Scripts/Game/Characters/Player/PlayerWeapon.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/rendering/Texture.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Sprite.h"
#include "weapons/GunPrefabs.h"
#include "weapons/ScopeRenderers.h"

class Character;

// The pump shotgun: every shot spends one shell and sends a pooled bullet from each pellet
// point, each with its own spread (and, when chosen, a freshly turned point); shells go in
// through "Reload Open", "Inser Shell", "Reload Close". It has no silencer.
class PumpShotgunScriptVantor : public PlayerWeapon {
 public:
  // The rifle's attachment record; the shotgun never reads its silencer.
  using weaponAttachmentRenderers = ScopeRenderers;
  using prefabs = GunPrefabs;
  // GunSpawnpoints has a single muzzle where this has a list, so shared steps that read one
  // muzzle, such as SniperShot, do not fit this gun.
  struct spawnpoints {
    FLAGFALL_REFLECT(spawnpoints, void, casingDelayTimer, casingSpawnPoint, bulletSpawnPoint,
                     useRandomBulletSpawnRotation, bulletSpawnPointMinRotation,
                     bulletSpawnPointMaxRotation, grenadeSpawnPoint)

    float casingDelayTimer = 0;  // kept for the template; no casings are thrown
    engine::Ref<engine::Transform> casingSpawnPoint;
    std::vector<engine::Ref<engine::Transform>> bulletSpawnPoint;  // one per pellet
    // When false, each point keeps its own rotation and only _spread scatters the pellets.
    bool useRandomBulletSpawnRotation = false;
    // The x and y turns are drawn separately between these bounds: -3 and 3 may turn one pellet by
    // 2 and -1.
    float bulletSpawnPointMinRotation = 0;  // degrees
    float bulletSpawnPointMaxRotation = 0;
    engine::Ref<engine::Transform> grenadeSpawnPoint;
  };
  // Has no silenced or reload sounds: Shoot passes an empty clip for the first, and ShellReload
  // passes no source or clip.
  struct soundClips {
    FLAGFALL_REFLECT(soundClips, void, shootSound, takeOutSound, holsterSound, aimSound)

    engine::AssetRef<engine::AudioClip> shootSound;
    engine::AssetRef<engine::AudioClip> takeOutSound;
    engine::AssetRef<engine::AudioClip> holsterSound;
    engine::AssetRef<engine::AudioClip> aimSound;
  };

  FLAGFALL_REFLECT(PumpShotgunScriptVantor, PlayerWeapon, gunCamera, fovSpeed, _weaponDamage,
                   weaponIcon, scope1, scope1Texture, scope1TextureSize, scope1AimFOV, scope2,
                   scope2Texture, scope2TextureSize, scope2AimFOV, scope3, scope3Texture,
                   scope3TextureSize, scope3AimFOV, scope4, scope4Texture, scope4TextureSize,
                   scope4AimFOV, ironSights, alwaysShowIronSights, ironSightsAimFOV, weaponSway,
                   swayAmount, maxSwayAmount, swaySmoothValue, fireRate, _spread, ammo, bulletForce,
                   _fireParticle, grenadeSpawnDelay, autoReload, autoReloadDelay, mainAudioSource,
                   shootAudioSource, WeaponAttachmentRenderers, Prefabs, Spawnpoints, SoundClips)

 public:
  // Start hands this, fpsCamera and _character to StartUp; none of the three is in the reflected
  // list.
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::Camera> fpsCamera;
  engine::Ref<engine::Camera> gunCamera;
  float fovSpeed = 15;
  engine::AssetRef<engine::Sprite> weaponIcon;
  bool scope1 = false;
  engine::AssetRef<engine::Texture> scope1Texture;
  float scope1TextureSize = 0.0045f;
  // A smaller field of view magnifies more, so at 10 this scope brings things closer than scope 2
  // does at 25.
  float scope1AimFOV = 10;
  bool scope2 = false;
  engine::AssetRef<engine::Texture> scope2Texture;
  float scope2TextureSize = 0.01f;
  float scope2AimFOV = 25;
  bool scope3 = false;
  engine::AssetRef<engine::Texture> scope3Texture;
  float scope3TextureSize = 0.006f;
  float scope3AimFOV = 20;
  bool scope4 = false;
  engine::AssetRef<engine::Texture> scope4Texture;
  float scope4TextureSize = 0.0025f;
  float scope4AimFOV = 12;
  bool ironSights = false;
  bool alwaysShowIronSights = false;
  float ironSightsAimFOV = 16;
  // Start sets this to false, so a template value does not last beyond start-up.
  bool weaponSway = false;
  float swayAmount = 0.02f;
  float maxSwayAmount = 0.06f;
  float swaySmoothValue = 4;
  // Tested together with lastFired by IntervalPassed before each shot.
  float fireRate = 0;
  // The size of a full magazine, from which Start fills currentAmmo.
  int ammo = 0;
  float bulletForce = 400;
  float grenadeSpawnDelay = 0.35f;
  bool autoReload = false;    // kept for the template; the user's setting decides
  float autoReloadDelay = 0;  // kept for the template
  engine::Ref<engine::AudioSource> mainAudioSource;
  engine::Ref<engine::AudioSource> shootAudioSource;
  weaponAttachmentRenderers WeaponAttachmentRenderers;
  prefabs Prefabs;
  spawnpoints Spawnpoints;
  soundClips SoundClips;

  double lastFired = 0;
  // Read again from the animator in each frame the gun may act, so a value set by hand lasts only
  // until the next AnimationCheck.
  bool isReloading = false;
  bool hasBeenHolstered = false;
  bool holstered = false;
  // Goes to InspectAndMove at the end of the frame, after the sight and trigger tests have read
  // it.
  bool isRunning = false;
  bool isAiming = false;
  // Set before the fire interval is tested, so it stays true between the shots of a held trigger.
  bool isShooting = false;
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

  void SetUpScopes();
  void AnimationCheck();
  void OpenScope();
  void CloseScope();
  // Makes no check of ammunition or interval itself; MagazineFrame must have passed both before
  // calling it.
  void Shoot();
  void Reload();
  void AutoReload();

  BodyPart::WeaponDamage _weaponDamage;
  float _spread = 0;
  engine::Ref<engine::ParticleSystem> _fireParticle;
  // SetUpLongGunSights writes this and the two names below, so they need exactly these spellings,
  // which differ from the pistol's.
  float _currentAimFOV = 0;
  std::string _currentAimAnim;
  std::string _currentFireAnim;
  engine::Ref<Character> _character;
};
