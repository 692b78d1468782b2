// The first-person controller on the player's real template: walking and running speeds by slot,
// turning by the user's settings, the pause and state gates, the pitch limits and their
// warnings, the air against a wall, jumping, and the vehicle seat.
#include <gtest/gtest.h>

#include <cmath>

#include "PlayerField.h"
#include "engine/core/LogCapture.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CapsuleCollider.h"
#include "support/MapGame.h"

namespace {

using engine::Vector3;

// Leaves out the vertical part, so that falling or being pushed upwards does not count as walking.
float HorizontalSpeed(const engine::Rigidbody& body) {
  const Vector3 v = body.velocity();
  return std::sqrt(v.x * v.x + v.z * v.z);
}

// Turns the Euler angle into a signed one: 330 becomes -30. Looking up is negative and looking
// down positive.
float Pitch(const engine::Transform& t) {
  return engine::Mathf::DeltaAngle(0, t.eulerAngles().x);
}

TEST(FpsController, StandsOnTheGroundAndMeetsBullets) {
  PlayerField field;
  Player& player = field.Deploy();
  field.Seconds(1);
  // Spawned 1.4 m up, the body falls and stands: its capsule's foot on the ground.
  const auto* capsule = player.GetComponent<engine::CapsuleCollider>();
  EXPECT_NEAR(capsule->bounds().min().y, 0, 0.05f);
  // Either sign of rest is accepted: the controller's own ground test or a body that has all but
  // stopped.
  EXPECT_TRUE(field.controller().isGrounded() || field.body().velocity().magnitude() < 0.01f);
  EXPECT_NE(player.GetComponent<BodyPart>(), nullptr) << "the body is a hit zone";
  const engine::Layers& layers = field.world->layers();
  EXPECT_TRUE(layers.Collides(player.gameObject().layer(), layers.NameToLayer("Bullet")));
  // The rig rides at the eyes.
  EXPECT_NEAR(field.rig().position().y, player.transform().position().y + 0.7f, 0.01f);
}

TEST(FpsController, SpeedFollowsTheSlotTheSprintAndTheUndividedInput) {
  // The input (1, 1) has a length of about 1.41, so walking diagonally is expected to be that much
  // faster than walking straight ahead. Sprinting picks the slot's entry from the running speeds
  // instead of the walking ones.
  const struct {
    engine::Vector2 move;
    bool sprint;
    int slot;
    bool running;
    float factor;  // of the slot's speed: the direction is not normalised
  } cases[] = {
      {{0, 1}, false, 0, false, 1},  {{1, 1}, false, 0, false, std::sqrt(2.0f)},
      {{0, 1}, true, 0, true, 1},    {{0, 1}, true, 1, true, 1},
      {{-1, 0}, false, 2, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "slot " << c.slot << " sprint " << c.sprint);
    // A fresh field for each case keeps speed, slot and held input from carrying over.
    PlayerField field;
    field.Deploy();
    field.weapon().CurrentWeaponId = c.slot;
    field.input->MoveInput(c.move);
    field.input->SprintInput(c.sprint);
    field.Seconds(0.5f);
    const auto& speeds =
        c.running ? field.controller().runningSpeeds : field.controller().walkingSpeeds;
    // The ground's grip takes a little off in each step after the velocity is set.
    const float wanted = speeds[static_cast<std::size_t>(c.slot)] * c.factor;
    // The limits are uneven on purpose: hardly anything above the wanted speed, but up to 0.15
    // below it for the grip.
    EXPECT_LE(HorizontalSpeed(field.body()), wanted + 0.01f);
    EXPECT_GE(HorizontalSpeed(field.body()), wanted - 0.15f);
  }
}

TEST(FpsController, LookScalesBySensitivityInversionAimingAndTouch) {
  PlayerField field;
  field.Deploy();
  FpsControllerVantor& controller = field.controller();
  Velmor::GameSettings& settings = field.saved().GameSettings;
  // No frame runs in this test after the deploy, so the two raw rotations must work from the
  // current input and settings at each call. A look of 1 at sensitivity 2 gives 2.
  settings.Sensitivity = 2;
  settings.InversionY = true;
  field.input->LookInput({1, 1});
  EXPECT_FLOAT_EQ(controller.RotationXRaw(), 2);
  EXPECT_FLOAT_EQ(controller.RotationYRaw(), -2) << "inverted: a positive look.y pitches down";
  // Aiming halves the turn, from 2 to 1, and keeps the inverted sign.
  field.weapon().IsAiming = true;
  EXPECT_FLOAT_EQ(controller.RotationXRaw(), 1);
  EXPECT_FLOAT_EQ(controller.RotationYRaw(), -1);
  // The multiplier comes on top of the aiming: 2 × 0.5 × 0.33 = 0.33. With the inversion off, both
  // axes are positive again.
  field.bootstrap().GameData()->SensivityMultiplier = 0.33f;
  settings.InversionY = false;
  EXPECT_FLOAT_EQ(controller.RotationXRaw(), 0.33f);
  EXPECT_FLOAT_EQ(controller.RotationYRaw(), 0.33f);
}

TEST(FpsController, TurnsTheRigAndOnlyTheHeadingOfTheBody) {
  PlayerField field;
  Player& player = field.Deploy();
  field.saved().GameSettings.Sensitivity = 2;
  field.saved().GameSettings.InversionY = false;
  // The turn is measured from here, so the heading the player spawned with does not matter.
  const float startYaw = field.rig().eulerAngles().y;
  field.input->LookInput({1, 0.5f});  // 2 and 1 degrees a step once eased in
  field.Seconds(1);
  // The turning is eased, so the input is let go and the rest given time to run out before the
  // angles are read.
  field.input->LookInput({});
  field.Seconds(0.5f);
  const float yaw = engine::Mathf::DeltaAngle(startYaw, field.rig().eulerAngles().y);
  EXPECT_GT(yaw, 80);  // about fifty steps of two degrees
  EXPECT_LT(yaw, 110);
  EXPECT_LT(Pitch(field.rig()), -30) << "looking up";
  // DeltaAngle compares across the wrap, so headings of 359.95 and 0 degrees count as nearly
  // equal.
  EXPECT_NEAR(
      engine::Mathf::DeltaAngle(player.transform().eulerAngles().y, field.rig().eulerAngles().y), 0,
      0.1f);
  EXPECT_NEAR(Pitch(player.transform()), 0, 0.01f) << "the body stays upright";

  // Looking up and on never goes over the top.
  field.input->LookInput({0, 5});
  // At 10 degrees a step the limit is reached within a few steps, and the remaining time pushes
  // against it. The pitch must stay just short of or at -90.
  field.Seconds(2);
  EXPECT_GE(Pitch(field.rig()), -90);
  EXPECT_LT(Pitch(field.rig()), -89);
}

TEST(FpsController, NeitherTurnsNorWalksWhilePausedOrOutOfTheMatchButTheRigFollows) {
  // Either condition alone has to stop the control: a pause while the state is Game, or the
  // spawning state without a pause.
  for (const bool paused : {true, false}) {
    SCOPED_TRACE(paused ? "paused" : "spawning screen");
    PlayerField field;
    Player& player = field.Deploy();
    if (paused)
      field.match().IsPaused = true;
    else
      field.bootstrap().ChangeGameState(Velmor::GameStateID::Spawning);
    const float yaw = field.rig().eulerAngles().y;
    const Vector3 start = player.transform().position();
    field.input->MoveInput({0, 1});
    field.input->LookInput({3, 0});
    // Pushed by something else, the body moves; the rig goes with it.
    field.body().SetVelocity({0, 4, 0});
    // 4 m/s upwards for a quarter of a second is 1 m, or about 0.7 m under ordinary gravity, well
    // over the 0.3 asked for below. Forward and look are held all the while and must have no
    // effect.
    field.Seconds(0.25f);
    EXPECT_NEAR(field.rig().eulerAngles().y, yaw, 0.01f);
    EXPECT_LT(HorizontalSpeed(field.body()), 0.01f);
    EXPECT_GT(player.transform().position().y, start.y + 0.3f);
    EXPECT_NEAR(field.rig().position().y, player.transform().position().y + 0.7f, 0.01f);
  }
}

TEST(FpsController, PitchLimitsOutsideTheRangeAreClampedWithAWarning) {
  // A minimum of 120 is cut to 90, which leaves both limits at 90 with one warning. Limits of 30
  // and -30 are each within range but the wrong way round, and they come out swapped.
  const struct {
    float min, max;
    float wantMin, wantMax;
    std::vector<const char*> warnings;
  } cases[] = {
      {-90, 90, -90, 90, {}},
      {120, 90, 90, 90, {"between -90 and 90 degrees"}},
      {-60, 200, -60, 90, {"between -90 and 90 degrees"}},
      {30, -30, -30, 30, {"maxVerticalAngle should be greater than minVerticalAngle."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << ", " << c.max);
    PlayerField field;
    engine::LogCapture log(field.world->log());
    // The player is spawned directly, not through Deploy(), because the limits have to be changed
    // before its first frame, where they are checked.
    field.manager->SpawnPlayer();  // its first frame is still to come
    FpsControllerVantor& controller = field.controller();
    controller.minVerticalAngle = c.min;
    controller.maxVerticalAngle = c.max;
    field.Frame();
    EXPECT_FLOAT_EQ(controller.minVerticalAngle, c.wantMin);
    EXPECT_FLOAT_EQ(controller.maxVerticalAngle, c.wantMax);
    // The exact count also catches a warning too many, such as one for the valid pair in the first
    // case.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), static_cast<int>(c.warnings.size()));
    for (const char* w : c.warnings)
      EXPECT_TRUE(log.Contains(w)) << w;
  }
}

TEST(FpsController, InTheAirAgainstAWallTheForwardInputDoesNotPush) {
  // The run in the open is the control: it shows that the same input does move the body in the
  // air, so standing still at the wall is the wall's doing.
  for (const bool wall : {true, false}) {
    SCOPED_TRACE(wall ? "against a wall" : "in the open");
    PlayerField field;
    Player& player = field.Deploy();
    if (wall) {
      engine::GameObject& block = field.world->CreateGameObject("Wall");
      block.SetLayer(field.world->layers().NameToLayer("Environment"));
      // The block is 1 deep with its centre at z = 0.91, so its near face is 0.41 from the
      // player's axis. It reaches from y = 0 to 10, which covers the player at a height of 6.
      block.transform().SetPosition({0, 5, 0.41f + 0.5f});
      block.AddComponent<engine::BoxCollider>().SetSize({4, 10, 1});
    }
    player.transform().SetPosition({0, 6, 0});
    // Clears whatever speed the body had from the deploy, so the velocity read at the end comes
    // from the input alone.
    field.body().SetVelocity({});
    field.Frame();
    field.input->MoveInput({0, 1});
    field.Seconds(0.1f);
    if (wall)
      EXPECT_LT(std::abs(field.body().velocity().z), 0.01f);
    else
      EXPECT_NEAR(field.body().velocity().z, field.controller().walkingSpeeds[0], 0.01f);
  }
}

TEST(FpsController, JumpsFromTheGroundOnlyAndCountsEachJump) {
  PlayerField field;
  Player& player = field.Deploy();
  int jumps = 0;
  field.controller().OnJump.Add([&] { ++jumps; });
  const float standing = player.transform().position().y;
  field.input->JumpInput(true);  // held: one jump, none more in the air
  float top = standing;
  // The button stays down through these 40 frames and is up for the next 60. The top is followed
  // through both loops, so a second impulse would show in the height as well as in the count.
  for (int i = 0; i < 40; ++i) {
    field.Frame();
    top = std::max(top, player.transform().position().y);
  }
  field.input->JumpInput(false);
  for (int i = 0; i < 60; ++i) {
    field.Frame();
    top = std::max(top, player.transform().position().y);
  }
  EXPECT_EQ(jumps, 1);
  // One impulse of 35 on 8 kg: 4.4 m/s, a metre up.
  EXPECT_NEAR(top - standing, 0.97f, 0.15f);
  // Back at the starting height, so the hundred frames covered the whole jump.
  EXPECT_NEAR(player.transform().position().y, standing, 0.05f);
}

// The terrain's contact lasts a step into the jump, within the ground test's reach.
TEST(FpsController, OnTheTerrainAJumpIsOneImpulse) {
  MapGame game;
  // Set before the map loads, so that no bots take part while the jump is measured.
  game.player().LoadLevelSettings.botsCount = 0;
  game.LoadMap(2);
  MatchManager::Instance(*game.world)->OnDeploy();
  game.bootstrap().ChangeGameState(Velmor::GameStateID::Game);
  // Time to drop from the spawn height and come to rest, as the standing height is read next.
  game.Seconds(1.5f);
  Character& player = *game.match().Player.get();
  auto& controller = *player.GetComponent<FpsControllerVantor>();
  int jumps = 0;
  controller.OnJump.Add([&] { ++jumps; });
  HolvaneInputs& input = *HolvaneInputs::Instance(*game.world);
  const float standing = player.transform().position().y;
  float top = standing;
  input.JumpInput(true);
  // The button is held for a dozen frames, well past the step in which the contact lingers. If
  // that contact allowed another jump, the count would be 2.
  for (int i = 0; i < 12; ++i) {
    game.Frames(1);
    top = std::max(top, player.transform().position().y);
  }
  input.JumpInput(false);
  for (int i = 0; i < 60; ++i) {
    game.Frames(1);
    top = std::max(top, player.transform().position().y);
  }
  EXPECT_EQ(jumps, 1);
  EXPECT_NEAR(top - standing, 0.97f, 0.25f);
}

TEST(FpsController, AVehicleSeatFreezesTheBodyAndTurnsItToTheExitLeavingFreesIt) {
  PlayerField field;
  Player& player = field.Deploy();
  engine::GameObject& exit = field.world->CreateGameObject("Exit");
  exit.transform().SetRotation(engine::Quaternion::Euler(0, 135, 0));
  // Must be set before the event is raised: the body and the rig take their heading from it during
  // the raise, as the checks follow without a frame.
  player.VehicleData.exitPlace = exit.transform();
  player.onCarStateChanged.Raise(true);
  const auto* capsule = player.GetComponent<engine::CapsuleCollider>();
  EXPECT_TRUE(capsule->isTrigger());
  EXPECT_TRUE(field.body().isKinematic());
  EXPECT_EQ(field.body().constraints(), engine::kFreezeAll);
  EXPECT_NEAR(engine::Mathf::DeltaAngle(player.transform().eulerAngles().y, 135), 0, 0.01f);
  EXPECT_NEAR(engine::Mathf::DeltaAngle(field.rig().eulerAngles().y, 135), 0, 0.01f);
  // Stays held to the end of the test. Seated, it must not move the body; after the exit, the same
  // input has to carry it more than a metre.
  field.input->MoveInput({0, 1});
  const Vector3 seated = player.transform().position();
  field.Seconds(0.5f);
  EXPECT_LT((player.transform().position() - seated).magnitude(), 0.001f);

  player.onCarStateChanged.Raise(false);
  EXPECT_FALSE(capsule->isTrigger());
  EXPECT_FALSE(field.body().isKinematic());
  // Only the rotation stays frozen after leaving, so physics can move the body again without
  // tipping it over.
  EXPECT_EQ(field.body().constraints(), engine::kFreezeRotation);
  field.Seconds(0.5f);
  EXPECT_GT((player.transform().position() - seated).magnitude(), 1);
}

}  // namespace
