#pragma once

#include "engine/animation/Animator.h"
#include "engine/scene/Ref.h"

// What a bot's body shows, in the words of its decisions, over the soldier animator's
// parameters. A missing animator shows nothing.
class BotAnimations {
 public:
  explicit BotAnimations(engine::Ref<engine::Animator> animator) : _animator(animator) {}

  void Idle();
  void Run();
  void Hit();
  void ShootingOn();
  void ShootingOff();
  void RideAJeep();
  void DriveAJeep();
  void InCarOff();

 private:
  engine::Ref<engine::Animator> _animator;
};
