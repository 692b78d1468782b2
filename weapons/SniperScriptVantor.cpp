/*
 * Binds a sniper to the shared gun steps: callbacks and private actions alike pass this object to
 * GunProcedure, which works on its members. Disabling goes through ReleaseScope instead, given the
 * aim state at that moment.
 */
#include "weapons/SniperScriptVantor.h"

#include "Source/Scripts/Game/Characters/Character.h"
#include "weapons/GunProcedure.h"

void SniperScriptVantor::OnEnable() {
  GunProcedure::Enable(*this);
}

void SniperScriptVantor::OnDisable() {
  ReleaseScope(isAiming);
}

void SniperScriptVantor::Start() {
  GunProcedure::Start(*this, [this] { GunProcedure::ShowSilencer(*this); });
}

void SniperScriptVantor::Update() {
  GunProcedure::MagazineFrame(*this);
}

void SniperScriptVantor::AnimationCheck() {
  // Two reload states are named here, where the rocket launcher has just "Reload".
  GunProcedure::AnimationCheck(*this, {GunProcedure::kReloadEmpty, GunProcedure::kReloadLeft});
}

void SniperScriptVantor::OpenScope() {
  GunProcedure::AimScope(*this, true);
}

void SniperScriptVantor::CloseScope() {
  GunProcedure::AimScope(*this, false);
}

void SniperScriptVantor::Shoot() {
  GunProcedure::SniperShot(*this);
}

void SniperScriptVantor::Reload() {
  GunProcedure::MagazineReload(*this);
}

void SniperScriptVantor::AutoReload() {
  GunProcedure::MagazineAutoReload(*this);
}

void SniperScriptVantor::OnCarStateChanged(bool isInCar) {
  GunProcedure::CarStateChanged(*this, isInCar);
}
