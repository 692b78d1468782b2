#pragma once

#include <string>

#include "Source/Scripts/Game/Characters/BodyPart.h"
#include "Source/Scripts/Game/Characters/Player/PlayerWeapon.h"
#include "engine/animation/Animator.h"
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
#include "weapons/GunPrefabs.h"
#include "weapons/GunSoundClips.h"
#include "weapons/GunSpawnpoints.h"
#include "weapons/ScopeRenderers.h"

class BulletScript;
class Character;

// The automatic rifle: fires pooled bullets while the trigger is held, at most `fireRate` a
// second with a little spread, aims over iron sights or one of four scopes by narrowing the
// view, reloads from the slot's reserve, throws grenades, and is put away while its owner
// drives. Its procedure is the one every gun of the player follows; the other guns differ in
// the few rules their own classes state.
class AutomaticGunScriptVantor : public PlayerWeapon {
 public:
  using weaponAttachmentRenderers = ScopeRenderers;
  using prefabs = GunPrefabs;
  using spawnpoints = GunSpawnpoints;
  using soundClips = GunSoundClips;

  FLAGFALL_REFLECT(AutomaticGunScriptVantor, PlayerWeapon, _gunCamera, fovSpeed, _weaponDamage,
                   weaponIcon, scope1, scope1Texture, scope1TextureSize, scope1AimFOV, scope2,
                   scope2Texture, scope2TextureSize, scope2AimFOV, scope3, scope3Texture,
                   scope3TextureSize, scope3AimFOV, scope4, scope4Texture, scope4TextureSize,
                   scope4AimFOV, ironSights, alwaysShowIronSights, ironSightsAimFOV, silencer,
                   weaponSway, swayAmount, maxSwayAmount, swaySmoothValue, fireRate, _spread, ammo,
                   bulletForce, bulletInMagRenderer, _fireParticle, grenadeSpawnDelay,
                   mainAudioSource, shootAudioSource, WeaponAttachmentRenderers, Prefabs,
                   Spawnpoints, SoundClips)

 public:
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::Camera> fpsCamera;
  float fovSpeed = 15;
  engine::AssetRef<engine::Sprite> weaponIcon;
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
  float bulletForce = 400;
  engine::Ref<engine::MeshRenderer> bulletInMagRenderer;
  float grenadeSpawnDelay = 0.35f;
  engine::Ref<engine::AudioSource> mainAudioSource;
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
  void Start() override;
  void Update() override;

  void OnCarStateChanged(bool isInCar) override;

  float currentAimFOV() const { return _currentAimFOV; }
  const std::string& currentAimAnim() const { return _currentAimAnim; }
  const std::string& currentFireAnim() const { return _currentFireAnim; }
  float spreadHalfWidth() const { return _spread; }

 private:
  // The steps every gun shares read and drive its members.
  friend struct GunProcedure;

  void SetUpScopes();
  void AnimationCheck();
  void OpenScope();
  void CloseScope();
  void Shoot();
  void Reload();
  void AutoReload();
  engine::Vector3 spread() { return Spread(_spread); }

  engine::Ref<engine::Camera> _gunCamera;
  BodyPart::WeaponDamage _weaponDamage;
  float _spread = 0;
  engine::Ref<engine::ParticleSystem> _fireParticle;
  float _currentAimFOV = 0;
  std::string _currentAimAnim;
  std::string _currentFireAnim;
  engine::Vector3 _movement;
  engine::Ref<BulletScript> _bullet;
  engine::Vector3 _bulletDirection;
  engine::Ref<Character> _character;
};
