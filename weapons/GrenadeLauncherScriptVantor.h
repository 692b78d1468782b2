/*
 * Declares the state and settings of a launcher whose behaviour is mostly run from outside, by
 * GunProcedure, which reaches the private members as a friend. The settings say which sights are
 * fitted and how the gun looks, sounds and hurts; the run-time flags carry its condition from one
 * frame to the next. Renaming a member or a private step therefore also affects the shared
 * procedure, not just this class.
 */
#pragma once

#include <string>

#include "Source/Scripts/Game/Characters/BodyPart.h"
#include "Source/Scripts/Game/Characters/Player/PlayerWeapon.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/rendering/Texture.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Reflect.h"
#include "engine/ui/Sprite.h"
#include "weapons/LauncherPrefabs.h"
#include "weapons/LauncherSpawnpoints.h"
#include "weapons/ScopeRenderers.h"

class Character;

// The grenade launcher: a break-action gun whose round is a projectile launched along the
// muzzle, reloaded through its one "Reload" state (the reload key shows it too, and always
// takes a full load). It aims over iron sights or scopes like the rifle.
class GrenadeLauncherScriptVantor : public PlayerWeapon {
 public:
  using weaponAttachmentRenderers = ScopeRenderers;
  using prefabs = LauncherPrefabs;
  using spawnpoints = LauncherSpawnpoints;
  // The type and its member SoundClips differ only in the case of the first letter, as do prefabs
  // and spawnpoints and their members.
  struct soundClips {
    FLAGFALL_REFLECT(soundClips, void, shootSound, takeOutSound, reloadSound, aimSound)

    engine::AssetRef<engine::AudioClip> shootSound;
    engine::AssetRef<engine::AudioClip> takeOutSound;
    engine::AssetRef<engine::AudioClip> reloadSound;
    engine::AssetRef<engine::AudioClip> aimSound;
  };

  // Names the settings, private ones such as _gunCamera and _spread included. The run-time state,
  // anim, fpsCamera and _character are not in the list.
  FLAGFALL_REFLECT(GrenadeLauncherScriptVantor, PlayerWeapon, _gunCamera, fovSpeed, _weaponDamage,
                   weaponIcon, scope1, scope1Texture, scope1TextureSize, scope1AimFOV, scope2,
                   scope2Texture, scope2TextureSize, scope2AimFOV, scope3, scope3Texture,
                   scope3TextureSize, scope3AimFOV, scope4, scope4Texture, scope4TextureSize,
                   scope4AimFOV, ironSights, alwaysShowIronSights, ironSightsAimFOV, silencer,
                   weaponSway, swayAmount, maxSwayAmount, swaySmoothValue, fireRate, _spread, ammo,
                   _fireParticle, grenadeSpawnDelay, mainAudioSource, shootAudioSource,
                   WeaponAttachmentRenderers, Prefabs, Spawnpoints, SoundClips)

 public:
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::Camera> fpsCamera;
  float fovSpeed = 15;
  engine::AssetRef<engine::Sprite> weaponIcon;
  // Each of the four scopes has the same set of fields: a switch, a texture, its size and the
  // field of view when aiming. A smaller field of view magnifies more, so by default scope1 at 10
  // is the strongest and scope2 at 25 the weakest.
  bool scope1 = false;
  engine::AssetRef<engine::Texture> scope1Texture;
  float scope1TextureSize = 0.0045f;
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
  bool silencer = false;
  // Sway settings; start-up clears the switch, so the model never sways.
  bool weaponSway = false;
  float swayAmount = 0.02f;
  float maxSwayAmount = 0.06f;
  float swaySmoothValue = 4;
  float fireRate = 0;  // shots a second
  int ammo = 0;        // magazine capacity
  float grenadeSpawnDelay = 0.35f;
  engine::Ref<engine::AudioSource> mainAudioSource;
  // Shoot sends the shot sound through this source, not through mainAudioSource.
  engine::Ref<engine::AudioSource> shootAudioSource;
  weaponAttachmentRenderers WeaponAttachmentRenderers;
  prefabs Prefabs;
  spawnpoints Spawnpoints;
  soundClips SoundClips;

  // Run-time state.
  double lastFired = 0;
  bool isReloading = false;
  bool hasBeenHolstered = false;
  bool holstered = false;
  bool isRunning = false;
  // Also decides which animation state Shoot plays.
  bool isAiming = false;
  bool isShooting = false;
  bool isWalking = false;
  bool isInspecting = false;
  bool isGrenading = false;
  // Rounds left to fire, spent by Shoot; ammo is the setting and does not change with a shot.
  int currentAmmo = 0;
  bool soundHasPlayed = false;
  // Not proof of an empty barrel: Reload sets it even over a loaded one, to make AutoReload go
  // through the full reload.
  bool outOfAmmo = false;
  engine::Vector3 initialSwayPosition;

  void OnEnable() override;
  void Start() override;
  void Update() override;

  void OnCarStateChanged(bool isInCar) override;

 private:
  // The steps every gun shares read and drive its members.
  friend struct GunProcedure;

  // Handed to GunProcedure::Start as a callback, so the shared start-up decides when the sights
  // are set up.
  void SetUpScopes();
  void AnimationCheck();
  void OpenScope();
  void CloseScope();
  void Shoot();
  void Reload();
  void AutoReload();

  engine::Ref<engine::Camera> _gunCamera;
  // Passed along with the projectile at launch, as the shot itself hurts nobody directly.
  BodyPart::WeaponDamage _weaponDamage;
  float _spread = 0;
  engine::Ref<engine::ParticleSystem> _fireParticle;
  // OpenScope and CloseScope pass this and _currentAimAnim to the same call, so both directions
  // work on one pair of values.
  float _currentAimFOV = 0;
  std::string _currentAimAnim;
  std::string _currentFireAnim;
  engine::Ref<Character> _character;
};
