#pragma once

#include <initializer_list>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "input/HolvaneInputs.h"
#include "weapons/ScopeSlot.h"

// The steps the player's seven gun controllers take the same way, written once over the members
// they share by name (anim, fpsCamera, _character, input, the ammunition fields and flags,
// mainAudioSource, SoundClips …). Every gun stays a direct PlayerWeapon with its own template
// fields; it befriends this and calls the steps it shares, keeping its own rules in its own
// class.
struct GunProcedure {
  // The two reloads of a magazine gun.
  static constexpr std::string_view kReloadEmpty = "Reload Out Of Ammo";
  static constexpr std::string_view kReloadLeft = "Reload Ammo Left";

  // Every activation: the display shows this gun, and a throw cut off when it was put away has
  // freed the hand.
  template <class Gun>
  static void Enable(Gun& g) {
    g.Publish(g.currentAmmo, g.weaponIcon);
    g.isGrenading = false;
  }

  // Start-up round the gun's own sights: the base's first steps, then `setUpSights`, the sway
  // origin, the shot clip, a full magazine, and the sway switched off for good.
  template <class Gun, class SetUpSights>
  static void Start(Gun& g, SetUpSights&& setUpSights) {
    g.StartUp(g.anim, g._character, g.fpsCamera);
    setUpSights();
    g.initialSwayPosition = g.transform().localPosition();
    if (engine::AudioSource* shot = g.shootAudioSource.get()) shot->clip = g.SoundClips.shootSound;
    g.FillMagazine(g.currentAmmo, g.ammo);
    g.weaponSway = false;
  }

  // The four scope slots and the iron sights of a long gun set up, and the sight it aims with.
  template <class Gun>
  static void SetUpLongGunSights(Gun& g) {
    const ScopeSlot::Sight sight = ScopeSlot::SetUpLongGun(g, &g.world().log());
    g._currentAimFOV = sight.fov;
    g._currentAimAnim = sight.aimAnim;
    g._currentFireAnim = sight.fireAnim;
  }

  template <class Gun>
  static void ShowSilencer(Gun& g) {
    if (engine::MeshRenderer* muffler = g.WeaponAttachmentRenderers.silencerRenderer.get())
      muffler->SetEnabled(g.silencer);
  }

  // The frame's first steps, the same for every gun: the animator's state read, the sight
  // opened or closed, the grenade key. The input, or null when the gun may not act this frame.
  template <class Gun>
  static const HolvaneInputs* BeginFrame(Gun& g) {
    const HolvaneInputs* in = g.input.get();
    if (!in || !g.MayAct(g._character.get())) return nullptr;
    g.AnimationCheck();
    if (in->fire2 && !g.isReloading && !g.isRunning && !g.isInspecting)
      g.OpenScope();
    else
      g.CloseScope();
    g.GrenadeInput(g.isGrenading, g.isInspecting, g.grenadeSpawnDelay, g.Prefabs.grenadePrefab,
                   g.Spawnpoints.grenadeSpawnPoint, g._character, g.anim.get());
    return in;
  }

  // The frame's last step: the inspect key and the locomotion.
  template <class Gun>
  static void EndFrame(Gun& g) {
    g.InspectAndMove(g.anim.get(), g.isRunning);
  }

  // A whole frame of a gun fed from a magazine on the fire interval: the first steps, the empty
  // magazine and its automatic reload, the trigger, the reload key, the last step.
  template <class Gun>
  static void MagazineFrame(Gun& g) {
    const HolvaneInputs* in = BeginFrame(g);
    if (!in) return;
    if (g.MagazineEmpty(g.currentAmmo, g.outOfAmmo, g.isReloading)) g.AutoReload();
    const bool trigger = TriggerHeld(g, *in);
    if constexpr (requires { g.isShooting; }) g.isShooting = trigger;
    if (trigger && g.IntervalPassed(g.lastFired, g.fireRate)) g.Shoot();
    if (ReloadKey(g, *in)) g.Reload();
    EndFrame(g);
  }

  // The trigger pulled on a loaded gun that is free to fire.
  template <class Gun>
  static bool TriggerHeld(const Gun& g, const HolvaneInputs& in) {
    return in.fire1 && !g.outOfAmmo && !g.isReloading && !g.isInspecting && !g.isRunning;
  }

  // The reload key on a gun that is neither reloading nor being looked over.
  template <class Gun>
  static bool ReloadKey(const Gun& g, const HolvaneInputs& in) {
    return in.reload && !g.isReloading && !g.isInspecting;
  }

  // `isReloading` from the gun's own reload states, `isInspecting` from "Inspect".
  template <class Gun>
  static void AnimationCheck(Gun& g, std::initializer_list<std::string_view> reloadStates) {
    g.isReloading = g.StateIs(g.anim.get(), reloadStates);
    g.isInspecting = g.StateIs(g.anim.get(), {"Inspect"});
  }

  // Aiming (`open`) or not over a sight of field of view `fov` held by the animator bool
  // `aimBool`.
  template <class Gun>
  static void AimSight(Gun& g, bool open, float fov, std::string_view aimBool) {
    g.Aim(open, fov, g.fovSpeed, g.fpsCamera.get(), g.anim.get(), aimBool, g.isAiming,
          g.soundHasPlayed, g.mainAudioSource.get(), g.SoundClips.aimSound);
  }

  // A sniper's scope opened or closed: its lens in the aiming or the hip colour.
  template <class Gun>
  static void AimScope(Gun& g, bool open) {
    g.AimScope(open, g.aimFOV, g.fovSpeed, g.fpsCamera.get(), g.anim.get(),
               g.scopeRenderMaterial.get(), open ? g.defaultColor : g.fadeColor, g.isAiming,
               g.soundHasPlayed, g.mainAudioSource.get(), g.SoundClips.aimSound);
  }

  // A sniper's shot: its state first, one cartridge, the sound (silenced, or with the flash),
  // and one pooled bullet exactly along the muzzle.
  template <class Gun>
  static void SniperShot(Gun& g) {
    g.PlayState(g.anim.get(), g.isAiming ? "Aim Fire" : "Fire");
    g.lastFired = g.Now();
    g.SpendCartridge(g.currentAmmo);
    g.ShotEffects(g.silencer, g.shootAudioSource.get(), g.SoundClips.shootSound,
                  g.SoundClips.silencerShootSound, g._fireParticle.get());
    if (const engine::Transform* muzzle = g.Spawnpoints.bulletSpawnPoint.get())
      g.FireBullet(g._character.get(), g._weaponDamage, muzzle->position(), muzzle->forward(),
                   g.bulletForce);
  }

  // A magazine reload by key: the empty or the partial reload with its own sound. False when
  // the reserve had nothing to load.
  template <class Gun>
  static bool MagazineReload(Gun& g) {
    const bool empty = g.outOfAmmo;
    return g.Refill(g.ammo, g.currentAmmo, g.outOfAmmo, g.anim.get(),
                    empty ? kReloadEmpty : kReloadLeft, g.mainAudioSource.get(),
                    empty ? g.SoundClips.reloadSoundOutOfAmmo : g.SoundClips.reloadSoundAmmoLeft);
  }

  // The automatic magazine reload: shown only over an empty magazine.
  template <class Gun>
  static bool MagazineAutoReload(Gun& g) {
    return g.Refill(g.ammo, g.currentAmmo, g.outOfAmmo, g.anim.get(),
                    g.outOfAmmo ? kReloadEmpty : "", g.mainAudioSource.get(),
                    g.SoundClips.reloadSoundOutOfAmmo);
  }

  // Shells through an opened breech; their clips carry their own sounds. `byKey` always shows
  // the opening, the automatic reload only over an empty gun.
  template <class Gun>
  static void ShellReload(Gun& g, bool byKey) {
    g.Refill(g.ammo, g.currentAmmo, g.outOfAmmo, g.anim.get(),
             byKey || g.outOfAmmo ? "Reload Open" : "", nullptr, {});
  }

  // A launcher's reload: "Reload" and its sound over an empty tube.
  template <class Gun>
  static void BreakReload(Gun& g) {
    g.Refill(g.ammo, g.currentAmmo, g.outOfAmmo, g.anim.get(), g.outOfAmmo ? "Reload" : "",
             g.mainAudioSource.get(), g.SoundClips.reloadSound);
  }

  // The gun put away at the wheel and taken out again; true when this call put it away.
  template <class Gun>
  static bool CarStateChanged(Gun& g, bool isInCar) {
    return g.Holster(isInCar, g._character.get(), g.hasBeenHolstered, g.holstered, g.anim.get(),
                     g.mainAudioSource.get(), g.SoundClips.takeOutSound);
  }
};
