/*
 * Carries out the steps that gun controllers share, from reserve and display to aiming, firing,
 * grenades and holstering. The magazine count and the flags belong to the controller, which lends
 * them by reference, while the reserve and the displayed values live in the WeaponData reached
 * through the bootstrap. Capacity is looked up by _weaponId but the reserve by CurrentWeaponId, so
 * the gun's slot must be the current one before StartUp, a reload or a pickup. StartUp also
 * subscribes to the owner's seat changes, and OnDestroy undoes that.
 */
#include "Source/Scripts/Game/Characters/Player/PlayerWeapon.h"

#include <algorithm>

#include "Source/Scripts/Game/BulletScript.h"
#include "Source/Scripts/Game/BulletsPool.h"
#include "Source/Scripts/Game/Characters/Character.h"
#include "Source/Scripts/Game/MatchManager.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Mathf.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "framework/Bootstrap.h"
#include "framework/GameData.h"
#include "framework/MatchData.h"
#include "framework/PlayerData.h"
#include "input/HolvaneInputs.h"
#include "weapons/GrenadeScript.h"
#include "weapons/ProjectileScript.h"

using engine::Vector3;

int PlayerWeapon::Capacity() const {
  const Velmor::Bootstrap& bootstrap = Velmor::Bootstrap::Require(world());
  const std::vector<int>& capacities = bootstrap.PlayerData()->WeaponsMaxAmmo;
  if (_weaponId < 0 || static_cast<std::size_t>(_weaponId) >= capacities.size()) {
    world().log().Error("PlayerWeapon {}: weapon place {} is outside the {} ammunition capacities",
                        name(), _weaponId, capacities.size());
    return 0;
  }
  return capacities[static_cast<std::size_t>(_weaponId)];
}

void PlayerWeapon::Initialize() {
  Reserve() = Capacity();
}

bool PlayerWeapon::TryPickUpAmmo() {
  int& reserve = Reserve();
  // A copy, because reserve is a reference and is overwritten below: a refill from 90 to 120 must
  // raise 30, not 0.
  const int current = reserve;
  const int max = Capacity();
  if (current >= max) return false;
  reserve = max;
  Velmor::WeaponData& weapon = Display();
  weapon.SetTotalAmmo(max);
  weapon.OnPickedUpAmmo.Raise(max - current);
  return true;
}

void PlayerWeapon::OnDestroy() {
  // Only StartUp sets _owner, so a gun that ran just the base Start has nothing to undo.
  if (Character* soldier = _owner.get())
    soldier->onCarStateChanged.Remove(this, &PlayerWeapon::OnCarStateChanged);
}

Velmor::WeaponData& PlayerWeapon::Display() const {
  return Velmor::Bootstrap::Require(world()).GameData()->WeaponData;
}

// Returns the stored count itself, so a write through it changes the shared record. A negative id
// turns into a huge index and fails the range check of at() like one that is too large.
int& PlayerWeapon::Reserve() const {
  Velmor::WeaponData& weapon = Display();
  return weapon.WeaponsAmmo.at(static_cast<std::size_t>(weapon.CurrentWeaponId));
}

const Velmor::GameSettings& PlayerWeapon::Settings() const {
  return Velmor::Bootstrap::Require(world()).PlayerData()->GameSettings;
}

int PlayerWeapon::LoadAmount(int magazine) const {
  const int reserve = Reserve();
  return reserve >= magazine ? magazine : reserve;
}

// With 12 rounds in the magazine, 100 in reserve and a load of 30, the result is 30 loaded and 70
// in reserve. The load should come from LoadAmount, which keeps the reserve from going below 0.
void PlayerWeapon::Load(int& currentAmmo, int load) const {
  currentAmmo = load;
  Velmor::WeaponData& weapon = Display();
  weapon.SetAmmo(load);
  int& reserve = Reserve();
  reserve -= load;
  weapon.SetTotalAmmo(reserve);
}

void PlayerWeapon::Publish(int currentAmmo, const engine::AssetRef<engine::Sprite>& icon) const {
  Velmor::WeaponData& weapon = Display();
  weapon.SetAmmo(currentAmmo);
  weapon.SetTotalAmmo(Reserve());
  weapon.SetIcon(icon.shared());
}

bool PlayerWeapon::Refill(int magazine, int& currentAmmo, bool& outOfAmmo, engine::Animator* anim,
                          std::string_view state, engine::AudioSource* source,
                          const engine::AssetRef<engine::AudioClip>& clip) const {
  const int load = LoadAmount(magazine);
  if (load < 1) return false;
  // An empty state skips the sound as well as the animation, but the rounds still move. They move
  // as the reload starts, not when its animation ends.
  if (!state.empty()) {
    PlayState(anim, state);
    PlayClip(source, clip);
  }
  Load(currentAmmo, load);
  outOfAmmo = false;
  return true;
}

void PlayerWeapon::StartUp(engine::Ref<engine::Animator>& anim, engine::Ref<Character>& owner,
                           engine::Ref<engine::Camera>& fpsCamera) {
  Initialize();
  anim = gameObject().GetComponent<engine::Animator>();
  // The gun must already hang under its soldier, who is looked up at the root of the hierarchy.
  // The base keeps its own reference in _owner so that OnDestroy can unsubscribe.
  owner = transform().root().gameObject().GetComponent<Character>();
  _owner = owner;
  if (Character* soldier = _owner.get())
    soldier->onCarStateChanged.Add(this, &PlayerWeapon::OnCarStateChanged);
  fpsCamera = engine::Camera::main(world());
  // The player's rig already draws its gun camera over the main camera; the gun's own camera
  // stays off.
}

// Unlike Load, this takes nothing from the reserve.
void PlayerWeapon::FillMagazine(int& currentAmmo, int ammo) const {
  currentAmmo = ammo;
  Velmor::WeaponData& weapon = Display();
  weapon.SetAmmo(ammo);
  weapon.SetTotalAmmo(Reserve());
}

// Without a bootstrap the answer is no. A null owner counts as not driving, and a passenger may
// act because only the driver flag is tested.
bool PlayerWeapon::MayAct(const Character* owner) const {
  const Velmor::Bootstrap* bootstrap = Velmor::Bootstrap::Instance(world());
  return bootstrap && !bootstrap->GameData()->MatchData->IsPaused &&
         bootstrap->IsCurrentGamestate(Velmor::GameStateID::Game) &&
         !(owner && owner->VehicleData.driver);
}

void PlayerWeapon::EaseFieldOfView(engine::Camera* camera, float target, float speed) const {
  if (!camera) return;
  // Each step is a share of the gap that is left: from 60 towards 40 at speed 10 and a frame of
  // 0.02 s, t is 0.2 and the view goes to 56, then 52.8. The clamp makes a long frame land on the
  // target instead of passing it.
  const float t = engine::Mathf::Clamp01(speed * world().time().deltaTime);
  camera->fieldOfView += (target - camera->fieldOfView) * t;
}

void PlayerWeapon::Aim(bool open, float fov, float speed, engine::Camera* camera,
                       engine::Animator* anim, std::string_view aimBool, bool& isAiming,
                       bool& soundHasPlayed, engine::AudioSource* main,
                       const engine::AssetRef<engine::AudioClip>& aimSound) const {
  EaseFieldOfView(camera, open ? fov : Settings().FieldOfView, speed);
  isAiming = open;
  if (anim) anim->SetBool(aimBool, open);
  // Letting go rearms the sound; while aiming goes on, the flag keeps the calls after the first
  // one silent.
  if (!open) {
    soundHasPlayed = false;
  } else if (!soundHasPlayed) {
    PlayClip(main, aimSound);
    soundHasPlayed = true;
  }
}

void PlayerWeapon::AimScope(bool open, float fov, float speed, engine::Camera* camera,
                            engine::Animator* anim, engine::MeshRenderer* lens,
                            const engine::Color& lensColor, bool& isAiming, bool& soundHasPlayed,
                            engine::AudioSource* main,
                            const engine::AssetRef<engine::AudioClip>& aimSound) const {
  if (lens) lens->material().SetColor(lensColor);
  Display().SetAiming(open);
  Aim(open, fov, speed, camera, anim, "Aim", isAiming, soundHasPlayed, main, aimSound);
}

void PlayerWeapon::ReleaseScope(bool& isAiming) const {
  // The aiming flag on the display is shared, so a gun that was not aiming leaves it alone.
  if (!isAiming) return;
  isAiming = false;
  if (Velmor::Bootstrap* bootstrap = Velmor::Bootstrap::Instance(world()))
    bootstrap->GameData()->WeaponData.SetAiming(false);
}

void PlayerWeapon::GrenadeInput(bool& isGrenading, bool isInspecting, float delay,
                                const engine::AssetRef<engine::Prefab>& grenade,
                                const engine::Ref<engine::Transform>& spawn,
                                const engine::Ref<Character>& owner, engine::Animator* anim) {
  const HolvaneInputs* in = input.get();
  if (!in || !in->grenade || isInspecting || isGrenading) return;
  // The coroutine writes isGrenading after its waits, so the flag must outlive it: a controller's
  // field, not a local. The prefab, spawn point and owner are copied into the coroutine instead.
  StartCoroutine(GrenadeSpawnDelay(isGrenading, delay, grenade, spawn, owner));
  PlayState(anim, "GrenadeThrow");
}

// False means either rounds left or an empty magazine with no reload to start; outOfAmmo tells the
// two apart. isReloading keeps a reload under way from being asked for again.
bool PlayerWeapon::MagazineEmpty(int currentAmmo, bool& outOfAmmo, bool isReloading) const {
  if (currentAmmo != 0) {
    outOfAmmo = false;
    return false;
  }
  Display().SetAmmo(0);
  outOfAmmo = true;
  return Settings().AutoReload && !isReloading;
}

bool PlayerWeapon::IntervalPassed(double lastFired, float fireRate) const {
  // At a fireRate of 10, more than 0.1 s must have passed. A rate of 0 makes the interval
  // infinite, so no shot gets through.
  return Now() - lastFired > 1 / fireRate;
}

double PlayerWeapon::Now() const {
  return world().time().time;
}

void PlayerWeapon::InspectAndMove(engine::Animator* anim, bool& isRunning) const {
  const HolvaneInputs* in = input.get();
  if (!in) return;
  if (in->inspect && anim) anim->SetTrigger("Inspect");
  const bool moving = in->move.sqrMagnitude() > 0;
  // Here isRunning still holds the value of the previous call, so Walk goes off one call after Run
  // comes on.
  if (anim) anim->SetBool("Walk", moving && !isRunning);
  isRunning = moving && in->sprint;
  if (anim) anim->SetBool("Run", isRunning);
}

void PlayerWeapon::ShotEffects(bool silenced, engine::AudioSource* source,
                               const engine::AssetRef<engine::AudioClip>& shootSound,
                               const engine::AssetRef<engine::AudioClip>& silencerShootSound,
                               engine::ParticleSystem* flash) {
  if (silenced) {
    PlayClip(source, silencerShootSound);
    return;
  }
  PlayClip(source, shootSound);
  if (flash) flash->Play();
}

void PlayerWeapon::SpendCartridge(int& currentAmmo) {
  --currentAmmo;
  Display().SetAmmo(currentAmmo);
  // Raised last, so listeners find the lowered count already on the display. The caller must check
  // beforehand that a round is left.
  OnShot.Raise();
}

Vector3 PlayerWeapon::Spread(float spread) {
  engine::Random& random = world().random();
  const float a = random.Range(-spread, spread);
  const float b = random.Range(-spread, spread);
  return {a, 0, b};
}

BulletScript* PlayerWeapon::FireBullet(Character* owner, const BodyPart::WeaponDamage& damage,
                                       const Vector3& position, const Vector3& direction,
                                       float force) {
  MatchManager* manager = MatchManager::Instance(world());
  BulletScript* bullet = manager ? manager->bulletsPool().GetBullet() : nullptr;
  if (!bullet) return nullptr;
  // Initialize is given no direction, so the bullet gets it through its rotation, which is
  // therefore set first.
  bullet->transform().SetRotation(engine::Quaternion::LookRotation(direction));
  bullet->Initialize(owner, damage, position, force);
  return bullet;
}

void PlayerWeapon::LaunchProjectile(const engine::AssetRef<engine::Prefab>& projectile,
                                    const engine::Transform* muzzle, Character* owner,
                                    const BodyPart::WeaponDamage& damage) {
  if (!projectile || !muzzle) return;
  engine::GameObject& object =
      world().Instantiate(*projectile, muzzle->position(), muzzle->rotation());
  if (auto* script = object.GetComponent<ProjectileScript>())
    script->Initialize(owner, damage, Vector3::zero());
}

engine::Routine PlayerWeapon::GrenadeSpawnDelay(bool& isGrenading, float delay,
                                                engine::AssetRef<engine::Prefab> grenade,
                                                engine::Ref<engine::Transform> spawn,
                                                engine::Ref<Character> owner) {
  isGrenading = true;
  co_await engine::WaitForSeconds{delay};
  // Tested after the wait, as the spawn point may have gone meanwhile. No throw is reported then,
  // but the hand is still freed below.
  if (grenade && spawn) {
    engine::GameObject& object =
        world().Instantiate(*grenade, spawn->position(), spawn->rotation());
    if (auto* script = object.GetComponent<GrenadeScript>()) script->Initialize(owner.get());
    OnGrenadeThrown.Raise();
  }
  // GrenadeInput refuses a new throw until this is over, so with a delay of 0.35 throws are at
  // least 1.35 s apart.
  co_await engine::WaitForSeconds{1};
  isGrenading = false;
}

// hasBeenHolstered records that this gun was really put away. A passenger, who kept it out, thus
// gets no take-out sound on leaving the seat, and a repeated report changes nothing.
bool PlayerWeapon::Holster(bool isInCar, const Character* owner, bool& hasBeenHolstered,
                           bool& holstered, engine::Animator* anim, engine::AudioSource* main,
                           const engine::AssetRef<engine::AudioClip>& takeOutSound) {
  if (isInCar) {
    // Only the driver's hands are busy: a passenger keeps the gun out.
    if (hasBeenHolstered || !owner || !owner->VehicleData.driver) return false;
    holstered = true;
    if (anim) anim->SetBool("Holster", true);
    hasBeenHolstered = true;
    return true;
  }
  // Taken out again whoever cleared the seat first: a vehicle that empties the seat record
  // before it reports the exit would otherwise leave the gun put away for good.
  if (!hasBeenHolstered) return false;
  holstered = false;
  if (anim) anim->SetBool("Holster", false);
  PlayClip(main, takeOutSound);
  hasBeenHolstered = false;
  return false;
}

bool PlayerWeapon::StateIs(const engine::Animator* anim,
                           std::initializer_list<std::string_view> states) {
  // A gun without an animator is in none of the states, so a wait for an animation to end does not
  // hold it up.
  if (!anim) return false;
  const engine::AnimatorStateInfo info = anim->GetCurrentAnimatorStateInfo(0);
  return std::any_of(states.begin(), states.end(),
                     [&info](std::string_view state) { return info.IsName(state); });
}

void PlayerWeapon::PlayClip(engine::AudioSource* source,
                            const engine::AssetRef<engine::AudioClip>& clip) {
  if (!source || !clip) return;
  source->clip = clip;
  source->Play();
}

void PlayerWeapon::PlayState(engine::Animator* anim, std::string_view state) {
  if (anim) anim->Play(state, 0, 0);
}
