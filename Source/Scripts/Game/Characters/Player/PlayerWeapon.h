#pragma once

#include <initializer_list>
#include <string_view>

#include "Source/Scripts/Game/Characters/BodyPart.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Reflect.h"
#include "engine/ui/Sprite.h"

class BulletScript;
class Character;
class HolvaneInputs;

namespace engine {
class Animator;
class AudioSource;
class Camera;
class MeshRenderer;
class ParticleSystem;
class SpriteRenderer;
class Texture;
}  // namespace engine
namespace Velmor {
class WeaponData;
struct GameSettings;
}  // namespace Velmor

// The base of every gun the player carries: the gun's place among the ammunition capacities
// and the refill of its reserve from an ammunition box. A gun controller calls Initialize when
// it starts; the bare base does so itself. The protected part is what every controller does
// the same way: the reserve and the display, the match gate, the aiming camera, bullets,
// projectiles, grenades and the holster.
class PlayerWeapon : public engine::Behaviour {
  FLAGFALL_REFLECT(PlayerWeapon, engine::Behaviour, _weaponId)

 public:
  // The input state to read; the holder sets it when it creates the gun.
  engine::Ref<HolvaneInputs> input;
  // Raised at each shot (a shotgun's pellets are one shot) and at each grenade released, for
  // whoever keeps count.
  engine::Event<> OnShot;
  engine::Event<> OnGrenadeThrown;

  int weaponId() const { return _weaponId; }
  // Fills the current slot's reserve from an ammunition box; false (the box stays) when the
  // reserve is already full.
  bool TryPickUpAmmo();

  void Start() override { Initialize(); }
  void OnDestroy() override;

  // The owner took (true) or left (false) a vehicle seat; each gun puts itself away or takes
  // itself out as its class says.
  virtual void OnCarStateChanged(bool isInCar) {}

 protected:
  // The current slot's reserve becomes this gun's capacity.
  void Initialize();

  // The record the heads-up display shows, and the current slot's reserve in it.
  Velmor::WeaponData& Display() const;
  int& Reserve() const;
  const Velmor::GameSettings& Settings() const;
  // What a reload takes from the reserve: a full magazine while the reserve holds one, else
  // what is left. Below 1 there is nothing to load.
  int LoadAmount(int magazine) const;
  // The magazine becomes `load` (what it held is dropped), the reserve gives it up, the
  // display shows both.
  void Load(int& currentAmmo, int load) const;
  // The display shows this gun: its magazine, its slot's reserve and its icon.
  void Publish(int currentAmmo, const engine::AssetRef<engine::Sprite>& icon) const;
  // A reload: with something in the reserve, `state` is shown (none when empty) with `clip` on
  // `source`, and the load taken. False, with nothing shown, when the reserve is empty.
  bool Refill(int magazine, int& currentAmmo, bool& outOfAmmo, engine::Animator* anim,
              std::string_view state, engine::AudioSource* source,
              const engine::AssetRef<engine::AudioClip>& clip) const;
  // The first steps of every controller's start-up: the reserve refilled, the gun's animator,
  // the soldier carrying it (the Character at the root of its hierarchy), whose seat changes
  // reach OnCarStateChanged, and the main camera.
  void StartUp(engine::Ref<engine::Animator>& anim, engine::Ref<Character>& owner,
               engine::Ref<engine::Camera>& fpsCamera);
  // The magazine full and shown.
  void FillMagazine(int& currentAmmo, int ammo) const;
  // A match in play, not paused, and the owner not at a wheel.
  bool MayAct(const Character* owner) const;
  // The camera's field of view a step of `speed` per second closer to `target`.
  void EaseFieldOfView(engine::Camera* camera, float target, float speed) const;
  // Aiming this frame (`open`) or not: the view eased towards `fov` or back to the user's field
  // of view, the animator's `aimBool` held or let go, the aim sound once per aim.
  void Aim(bool open, float fov, float speed, engine::Camera* camera, engine::Animator* anim,
           std::string_view aimBool, bool& isAiming, bool& soundHasPlayed,
           engine::AudioSource* main, const engine::AssetRef<engine::AudioClip>& aimSound) const;
  // A sniper's scope: as Aim with "Aim", the lens turned `lensColor` and the display told, so
  // that the look slows down while the scope is open.
  void AimScope(bool open, float fov, float speed, engine::Camera* camera, engine::Animator* anim,
                engine::MeshRenderer* lens, const engine::Color& lensColor, bool& isAiming,
                bool& soundHasPlayed, engine::AudioSource* main,
                const engine::AssetRef<engine::AudioClip>& aimSound) const;
  // A sniper put away with its scope open lets the look go back to its speed.
  void ReleaseScope(bool& isAiming) const;
  // A held grenade key starts a throw, unless one is under way or the gun is being looked over.
  void GrenadeInput(bool& isGrenading, bool isInspecting, float delay,
                    const engine::AssetRef<engine::Prefab>& grenade,
                    const engine::Ref<engine::Transform>& spawn,
                    const engine::Ref<Character>& owner, engine::Animator* anim);
  // With cartridges left, false. An empty magazine shows 0; true when the auto-reload setting
  // asks for a reload now.
  bool MagazineEmpty(int currentAmmo, bool& outOfAmmo, bool isReloading) const;
  // More than 1 / fireRate has passed since the last shot.
  bool IntervalPassed(double lastFired, float fireRate) const;
  // The inspect key and the locomotion of the animator: the frame's last steps.
  void InspectAndMove(engine::Animator* anim, bool& isRunning) const;

  // A shot's sound, silenced or not; only an open muzzle flashes.
  static void ShotEffects(bool silenced, engine::AudioSource* source,
                          const engine::AssetRef<engine::AudioClip>& shootSound,
                          const engine::AssetRef<engine::AudioClip>& silencerShootSound,
                          engine::ParticleSystem* flash);
  // A shot's bookkeeping: one cartridge fewer, the display told, the shot counted.
  void SpendCartridge(int& currentAmmo);
  double Now() const;
  // (a, 0, b), each uniform in -spread..spread: along the world's x and z, never vertical.
  engine::Vector3 Spread(float spread);
  // A pooled bullet from `position` along `direction` (not renormalised) at `force` metres per
  // second; null when the pool is empty or the map has none.
  BulletScript* FireBullet(Character* owner, const BodyPart::WeaponDamage& damage,
                           const engine::Vector3& position, const engine::Vector3& direction,
                           float force);
  // A projectile made at the muzzle and launched along its own forward axis.
  void LaunchProjectile(const engine::AssetRef<engine::Prefab>& projectile,
                        const engine::Transform* muzzle, Character* owner,
                        const BodyPart::WeaponDamage& damage);
  // The throw: `isGrenading` at once, the grenade released after `delay` at the spawn point,
  // the hand free a second later.
  engine::Routine GrenadeSpawnDelay(bool& isGrenading, float delay,
                                    engine::AssetRef<engine::Prefab> grenade,
                                    engine::Ref<engine::Transform> spawn,
                                    engine::Ref<Character> owner);

  // The gun goes away when its owner takes the wheel and comes back on leaving the seat; true
  // when this call put it away.
  static bool Holster(bool isInCar, const Character* owner, bool& hasBeenHolstered, bool& holstered,
                      engine::Animator* anim, engine::AudioSource* main,
                      const engine::AssetRef<engine::AudioClip>& takeOutSound);
  // The state playing on layer 0 is one of `states`.
  static bool StateIs(const engine::Animator* anim, std::initializer_list<std::string_view> states);
  // Plays `clip` on `source` from its start; nothing when either is missing.
  static void PlayClip(engine::AudioSource* source,
                       const engine::AssetRef<engine::AudioClip>& clip);
  static void PlayState(engine::Animator* anim, std::string_view state);

  int _weaponId = 0;

 private:
  engine::Ref<Character> _owner;  // whose seat changes this gun hears
  // This gun's capacity; 0, with an error logged, for a place outside the stored capacities.
  int Capacity() const;
};
