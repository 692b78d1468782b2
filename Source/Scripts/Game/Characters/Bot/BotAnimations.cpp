/*
 * Turns a bot's states into animator parameters: a number for running, a one-shot trigger for a
 * hit, and flags for shooting and sitting in a car that stay set until the matching off call.
 */
#include "Source/Scripts/Game/Characters/Bot/BotAnimations.h"

void BotAnimations::Idle() {
  if (engine::Animator* a = _animator.get()) a->SetFloat("Running", 0);
}

void BotAnimations::Run() {
  if (engine::Animator* a = _animator.get()) a->SetFloat("Running", 1);
}

void BotAnimations::Hit() {
  if (engine::Animator* a = _animator.get()) a->SetTrigger("Hit");
}

void BotAnimations::ShootingOn() {
  if (engine::Animator* a = _animator.get()) a->SetBool("Shooting", true);
}

void BotAnimations::ShootingOff() {
  if (engine::Animator* a = _animator.get()) a->SetBool("Shooting", false);
}

void BotAnimations::RideAJeep() {
  if (engine::Animator* a = _animator.get()) a->SetBool("Riding", true);
}

void BotAnimations::DriveAJeep() {
  if (engine::Animator* a = _animator.get()) a->SetBool("Driving", true);
}

// Clears both seat flags, so the caller need not know which one was set.
void BotAnimations::InCarOff() {
  if (engine::Animator* a = _animator.get()) {
    a->SetBool("Riding", false);
    a->SetBool("Driving", false);
  }
}
