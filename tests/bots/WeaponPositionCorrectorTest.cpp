/*
 * Checks that a corrector eases a bot's gun from its current local pose to the one stored for the
 * chosen animation type. Poses are looked up by the number of the type, so each test saves them in
 * that order, Idle first and Shoot second, then runs a frame so that Start takes Idle before it
 * asks for another type. Position advances by speed and scaled time, while rotation advances by a
 * fixed angle per frame. Gun supplies the bot, hand and gun hierarchy and the helpers that save
 * poses and count frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Source/Scripts/Game/Characters/Bot/WeaponPositionCorrector.h"
#include "engine/core/LogCapture.h"
#include "engine/scene/World.h"
#include "support/TestWorld.h"

using engine::Quaternion;
using engine::Vector3;
using AnimType = WeaponPositionCorrector::AnimType;
using AnimData = WeaponPositionCorrector::AnimData;

namespace {

// A bot's hand holding a gun, with a corrector on the bot's root.
struct Gun {
  // Members are initialised in the order they are declared, so the world must come first and each
  // parent before its child.
  TestWorld world;
  engine::GameObject& bot = world->CreateGameObject("Bot");
  engine::GameObject& hand = world->CreateGameObject("Hand", &bot.transform());
  engine::GameObject& gun = world->CreateGameObject("Gun", &hand.transform());
  WeaponPositionCorrector& corrector = bot.AddComponent<WeaponPositionCorrector>();

  Gun(float movementSpeed, float rotationSpeed) {
    // The hand is moved and turned so that the gun's local and world poses differ, and mixing the
    // two up shows in the results.
    hand.transform().SetLocalPosition({0.3f, 1.2f, 0});
    hand.transform().SetLocalRotation(Quaternion::Euler(0, 30, 0));
    corrector.SetWeapon(&gun.transform());
    corrector.SetSpeeds(movementSpeed, rotationSpeed);
  }

  // Stores a pose the way the authoring button does: the gun is put there and saved.
  void Save(const AnimData& pose) {
    // SaveWeaponPosition reads the pose from the gun itself, so the gun is moved there and then
    // put back; saving thus leaves the starting pose of a test untouched.
    const Vector3 position = gun.transform().localPosition();
    const Quaternion rotation = gun.transform().localRotation();
    gun.transform().SetLocalPosition(pose.LocalPosition);
    gun.transform().SetLocalRotation(pose.LocalRotation);
    corrector.SaveWeaponPosition();
    gun.transform().SetLocalPosition(position);
    gun.transform().SetLocalRotation(rotation);
  }

  bool AtPose(const AnimData& pose) const {
    // The gun has to arrive, not just come close: any angle left over counts as not there yet.
    return gun.transform().localPosition() == pose.LocalPosition &&
           Quaternion::Angle(gun.transform().localRotation(), pose.LocalRotation) == 0;
  }

  // Frames until the gun holds the pose, or -1 within `limit`.
  int FramesTo(const AnimData& pose, float dt, int limit = 1000) {
    // The pose is checked after each frame, so a gun already in place gives 1, not 0.
    for (int frame = 1; frame <= limit; ++frame) {
      world.Frames(1, dt);
      if (AtPose(pose)) return frame;
    }
    return -1;
  }
};

// Listed in the order of the type numbers, 0 to 3, which is also the order they must be saved in.
const AnimData kIdle{{0, 0, 0.2f}, Quaternion::identity()};
const AnimData kShoot{{0, 0.1f, 0.4f}, Quaternion::Euler(-10, 0, 0)};
const AnimData kForward{{0.1f, -0.2f, 0.1f}, Quaternion::Euler(0, 0, 45)};
const AnimData kCrouch{{-0.1f, 0, 0.3f}, Quaternion::Euler(20, 15, 0)};

}  // namespace

TEST(WeaponPositionCorrector, PositionMovesAtItsSpeedInScaledTime) {
  // Powers of two, so the steps add up exactly.
  struct Case {
    const char* what;
    float speed, distance, dt, timeScale;
    int frames;
  };
  // A step is speed * dt * timeScale. At 4 units a second and 1/64 s that is 1/16, so 1 unit takes
  // 16 frames, and 1.03 units take 16 full steps and a short one. With the time scale at 0 the
  // step is 0 and FramesTo gives up with -1.
  const Case cases[] = {
      {"1 unit at 4 per second, 64 frames a second", 4, 1, 1.0f / 64, 1, 16},
      {"the same at 32 frames a second", 4, 1, 1.0f / 32, 1, 8},
      {"half a unit at 1 per second", 1, 0.5f, 1.0f / 32, 1, 16},
      {"at half time scale it takes twice as long", 4, 1, 1.0f / 64, 0.5f, 32},
      {"a last short step lands on the pose", 4, 1.03f, 1.0f / 64, 1, 17},
      {"paused, it never gets there", 4, 1, 1.0f / 64, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both poses have the same rotation, so the turning speed has no say in the frame count.
    Gun g(c.speed, 360);
    g.gun.transform().SetLocalPosition({0, 0, 0});
    g.Save({{0, 0, 0}, Quaternion::identity()});
    g.Save({{0, 0, c.distance}, Quaternion::identity()});
    g.world->SetTimeScale(c.timeScale);
    g.world.Frames(1, c.dt);  // Start takes Idle, the pose the gun is in
    g.corrector.ChangeAnimData(AnimType::Shoot);
    EXPECT_EQ(g.FramesTo(g.corrector.animData()[1], c.dt, 100), c.frames);
  }
}

TEST(WeaponPositionCorrector, RotationTurnsAFixedAngleEachFrameWhateverTheFrameTime) {
  // The frame times differ fourfold; a turn scaled by time could not give the same angles for
  // both.
  for (const float dt : {1.0f / 120, 1.0f / 30}) {
    SCOPED_TRACE(dt);
    // Both positions are zero, which leaves rotation as the only thing to wait for.
    Gun g(100, 10);
    g.Save({{}, Quaternion::identity()});
    g.Save({{}, Quaternion::Euler(0, 95, 0)});
    g.world.Frames(1, dt);
    g.corrector.ChangeAnimData(AnimType::Shoot);
    const Quaternion target = g.corrector.currentAnim().LocalRotation;
    // The angle left goes 85, 75 and so on down to 5 after nine frames.
    for (int frame = 1; frame <= 9; ++frame) {
      g.world.Frames(1, dt);
      EXPECT_NEAR(Quaternion::Angle(g.gun.transform().localRotation(), target), 95 - 10 * frame,
                  0.05f);
    }
    // Only 5 of the 10 degrees are needed here, so the last turn must stop at the pose and not
    // swing past it.
    g.world.Frames(1, dt);
    EXPECT_TRUE(g.AtPose(g.corrector.currentAnim()));
  }
}

TEST(WeaponPositionCorrector, StartsAtIdleAndSwitchesPoseByType) {
  Gun g(1000, 360);  // fast enough to reach any pose in one frame
  for (const AnimData& pose : {kIdle, kShoot, kForward, kCrouch})
    g.Save(pose);
  g.world.Frames(1);
  EXPECT_TRUE(g.AtPose(kIdle));
  // The types are asked for out of their stored order, so a corrector that merely stepped through
  // the list would fail.
  const struct {
    AnimType type;
    AnimData pose;
  } cases[] = {{AnimType::Crouch, kCrouch},
               {AnimType::Shoot, kShoot},
               {AnimType::Forward, kForward},
               {AnimType::Idle, kIdle}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    g.corrector.ChangeAnimData(c.type);
    g.world.Frames(1);
    EXPECT_TRUE(g.AtPose(c.pose));
  }
}

TEST(WeaponPositionCorrector, AGunAtItsPoseIsLeftAlone) {
  Gun g(1, 5);
  g.Save(kIdle);
  g.Save(kShoot);
  g.world.Frames(1);
  g.corrector.ChangeAnimData(AnimType::Shoot);
  // The poses are about 0.224 units apart and a frame covers 1/60, so the move takes 14 frames;
  // the 10 degree turn is done in two.
  ASSERT_GT(g.FramesTo(kShoot, 1.0f / 60), 0);
  // Writing even an unchanged pose would raise the version, so an equal number later shows that
  // the transform was not written to.
  const std::uint32_t version = g.gun.transform().version();
  g.world.Frames(30);
  EXPECT_EQ(g.gun.transform().version(), version) << "nothing under the gun is marked moved";
  // Knocked out of its pose by something else, it goes back.
  g.gun.transform().SetLocalPosition({0, 0, 0});
  EXPECT_GT(g.FramesTo(kShoot, 1.0f / 60), 0);
}

TEST(WeaponPositionCorrector, AMissingPoseIsReportedOnceAndTheGunKeepsItsPose) {
  Gun g(1000, 360);
  engine::LogCapture log(g.world->log());
  g.Save(kIdle);
  g.Save(kShoot);
  g.world.Frames(1);
  // With two poses saved, Shoot (1) is the last type that has one; Forward (2) and Crouch (3) are
  // both past the end.
  g.corrector.ChangeAnimData(AnimType::Shoot);
  g.world.Frames(1);
  g.corrector.ChangeAnimData(AnimType::Crouch);
  g.corrector.ChangeAnimData(AnimType::Forward);
  g.world.Frames(3);
  EXPECT_TRUE(g.AtPose(kShoot));
  // Forward is missing as well, but only the first missing pose, Crouch, is logged.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("WeaponPositionCorrector 'Bot': no gun pose for Crouch (3)"));
  EXPECT_TRUE(log.Contains("2 entries"));

  // With no poses at all the gun stays where the scene put it.
  Gun empty(1000, 360);
  // Capturing starts before the first frame because Start itself asks for Idle, and that request
  // is what gets reported.
  engine::LogCapture emptyLog(empty.world->log());
  empty.gun.transform().SetLocalPosition({0.1f, 0.2f, 0.3f});
  empty.world.Frames(3);
  EXPECT_EQ(empty.gun.transform().localPosition(), (Vector3{0.1f, 0.2f, 0.3f}));
  EXPECT_TRUE(emptyLog.Contains("no gun pose for Idle (0), _animData has 0 entries"));
}

TEST(WeaponPositionCorrector, SaveWeaponPositionAppendsTheGunsLocalPose) {
  Gun g(1, 5);
  g.Save(kIdle);
  g.gun.transform().SetLocalPosition({0.05f, -0.1f, 0.25f});
  g.gun.transform().SetLocalRotation(Quaternion::Euler(5, 10, 15));
  g.corrector.SaveWeaponPosition();
  ASSERT_EQ(g.corrector.animData().size(), 2u);
  const AnimData& saved = g.corrector.animData().back();
  EXPECT_EQ(saved.LocalPosition, (Vector3{0.05f, -0.1f, 0.25f}));
  // The rotation has been through a conversion from Euler angles, so it is allowed a small
  // tolerance.
  EXPECT_LT(Quaternion::Angle(saved.LocalRotation, Quaternion::Euler(5, 10, 15)), 0.01f);
  // Local, not world: the hand's own placement is not in it.
  EXPECT_NE(g.gun.transform().position(), saved.LocalPosition);

  // Without a gun there is no pose to read: saving adds no entry, and later frames must pass
  // without touching the null weapon.
  Gun unarmed(1, 5);
  unarmed.corrector.SetWeapon(nullptr);
  engine::LogCapture log(unarmed.world->log());
  unarmed.corrector.SaveWeaponPosition();
  unarmed.world.Frames(2);
  EXPECT_TRUE(unarmed.corrector.animData().empty());
  EXPECT_TRUE(log.Contains("WeaponPositionCorrector 'Bot': no gun (_weapon)"));
}

TEST(WeaponPositionCorrector, ACopiedBotMovesItsOwnGunToTheAuthoredPoses) {
  Gun g(1000, 360);
  g.Save(kIdle);
  g.Save(kShoot);
  // The copy's weapon reference has to point at the gun in its own hierarchy; if it still pointed
  // at the original's, the wrong gun would move.
  engine::GameObject& copy = g.world->Instantiate(g.bot, {5, 0, 0}, Quaternion::identity());
  auto* corrector = copy.GetComponent<WeaponPositionCorrector>();
  ASSERT_NE(corrector, nullptr);
  ASSERT_EQ(corrector->animData().size(), 2u);
  g.world.Frames(1);
  // Only the copy changes type, so the original must still be at Idle afterwards.
  corrector->ChangeAnimData(AnimType::Shoot);
  g.world.Frames(1);
  engine::Transform* copiedGun = copy.transform().Find("Hand/Gun");
  ASSERT_NE(copiedGun, nullptr);
  EXPECT_EQ(copiedGun->localPosition(), kShoot.LocalPosition);
  EXPECT_EQ(g.gun.transform().localPosition(), kIdle.LocalPosition);
}
