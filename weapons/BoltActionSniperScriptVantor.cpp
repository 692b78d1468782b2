/*
 * Binds the bolt-action sniper to the steps in GunProcedure. Aiming goes through AimScope and
 * reloading through ShellReload, where the automatic gun uses AimSight and the magazine steps.
 */
#include "weapons/BoltActionSniperScriptVantor.h"

#include "Source/Scripts/Game/Characters/Character.h"
#include "weapons/GunProcedure.h"

void BoltActionSniperScriptVantor::OnEnable() {
  GunProcedure::Enable(*this);
}

void BoltActionSniperScriptVantor::OnDisable() {
  // Passes on whether the gun was being aimed when it was disabled.
  ReleaseScope(isAiming);
}

void BoltActionSniperScriptVantor::Start() {
  GunProcedure::Start(*this, [this] { GunProcedure::ShowSilencer(*this); });
}

void BoltActionSniperScriptVantor::Update() {
  GunProcedure::MagazineFrame(*this);
}

void BoltActionSniperScriptVantor::AnimationCheck() {
  GunProcedure::AnimationCheck(*this, {"Reload Open", "Inser Shell", "Reload Close"});
}

void BoltActionSniperScriptVantor::OpenScope() {
  GunProcedure::AimScope(*this, true);
}

void BoltActionSniperScriptVantor::CloseScope() {
  GunProcedure::AimScope(*this, false);
}

void BoltActionSniperScriptVantor::Shoot() {
  GunProcedure::SniperShot(*this);
}

void BoltActionSniperScriptVantor::Reload() {
  // The flag is the only difference between the two reloads: true here, false for the automatic
  // one.
  GunProcedure::ShellReload(*this, true);
}

void BoltActionSniperScriptVantor::AutoReload() {
  GunProcedure::ShellReload(*this, false);
}

void BoltActionSniperScriptVantor::OnCarStateChanged(bool isInCar) {
  // The holster sound depends on the shared step returning true.
  if (GunProcedure::CarStateChanged(*this, isInCar))
    PlayClip(mainAudioSource.get(), SoundClips.holsterSound);
}
