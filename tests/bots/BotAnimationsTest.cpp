/*
 * Drives BotAnimations against an Animator that holds the soldier controller from the game's
 * assets, and reads the parameters back after each call. The calls run in sequence on one
 * animator, so each starts from the state the last one left.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Source/Scripts/Game/Characters/Bot/BotAnimations.h"
#include "engine/animation/AnimationModule.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/scene/World.h"
#include "support/GameAssetsWorld.h"

namespace {

// What each word of a bot's decisions sets on the soldiers' own animator controller.
TEST(BotAnimations, EachOperationSetsItsParameter) {
  GameAssetsWorld game;
  engine::World& world = *game;
  engine::InstallAnimation(world);
  engine::Animator& animator = world.CreateGameObject("Soldier").AddComponent<engine::Animator>();
  const char* path = "animation/controllers/soldier.controller.json";
  animator.SetController({path, world.assets().Load<engine::AnimatorController>(path)});
  world.Frame(1.0f / 60);
  BotAnimations animations{engine::Ref<engine::Animator>(animator)};

  struct Step {
    const char* name;
    std::function<void()> operation;
    float running;
    bool shooting, riding, driving;
  };
  // Each row gives the whole state expected after its call, not just the change, so order matters:
  // Idle still expects shooting to be true because ShootingOn came before it.
  const Step steps[] = {
      {"Run", [&] { animations.Run(); }, 1, false, false, false},
      {"ShootingOn", [&] { animations.ShootingOn(); }, 1, true, false, false},
      {"Idle", [&] { animations.Idle(); }, 0, true, false, false},
      {"ShootingOff", [&] { animations.ShootingOff(); }, 0, false, false, false},
      {"RideAJeep", [&] { animations.RideAJeep(); }, 0, false, true, false},
      {"DriveAJeep", [&] { animations.DriveAJeep(); }, 0, false, true, true},
      {"InCarOff", [&] { animations.InCarOff(); }, 0, false, false, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.operation();
    EXPECT_EQ(animator.GetFloat("Running"), step.running);
    EXPECT_EQ(animator.GetBool("Shooting"), step.shooting);
    EXPECT_EQ(animator.GetBool("Riding"), step.riding);
    EXPECT_EQ(animator.GetBool("Driving"), step.driving);
    // Checked after every step, so the true value seen later can only come from Hit itself.
    EXPECT_FALSE(animator.GetBool("Hit"));
  }
  // No frame runs between this call and the check, so no transition can use up the trigger first.
  animations.Hit();
  EXPECT_TRUE(animator.GetBool("Hit")) << "the trigger waits for its transition";

  // Without an animator every word does nothing.
  BotAnimations none{engine::Ref<engine::Animator>()};
  // There is nothing to read back here; the test passes if these calls return without a crash.
  none.Run();
  none.Hit();
  none.InCarOff();
}

}  // namespace
