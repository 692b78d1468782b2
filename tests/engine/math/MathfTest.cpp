/*
 * Pins down the scalar helpers with worked values, mostly at the edges: half turns, wrapping,
 * clamped parameters, equal ends, ties in rounding and a zero time step.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

TEST(Mathf, Angles) {
  struct Case {
    float current, target, delta;
  };
  // From 10 to 350 the raw difference is 340, and the shorter way is -20. Exactly half a turn
  // comes out as +180 from either side.
  const Case cases[] = {
      {10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {0, -180, 180}, {720, 45, 45}, {0, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.delta, 1e-4f)
        << c.current << " to " << c.target;

  // The result isn't wrapped: 350 plus half of 20 is 360, not 0. With `t` at 2 it clamps to the
  // full 20 and gives 370.
  EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);
  EXPECT_NEAR(Mathf::LerpAngle(350, 10, 2.0f), 370.0f, 1e-4f);
  EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f, 1e-4f);
  // The step of 50 exceeds the 20 left, so the target itself is returned, 10 and not 370.
  EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 50), 10.0f, 1e-4f);
}

TEST(Mathf, RepeatAndPingPong) {
  EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 360), 359);
  EXPECT_FLOAT_EQ(Mathf::Repeat(720, 360), 0);
  EXPECT_FLOAT_EQ(Mathf::Repeat(370.5f, 360), 10.5f);
  // -1e-6 + 360 rounds to 360 in a float, which would break the promise that the result is below
  // the length.
  EXPECT_LT(Mathf::Repeat(-1e-6f, 360), 360.0f);
  // A length of 2 makes a period of 4: 3 is on the way back at 4 - 3 = 1, and 5 is on the way up
  // again at 1.
  EXPECT_FLOAT_EQ(Mathf::PingPong(3, 2), 1);
  EXPECT_FLOAT_EQ(Mathf::PingPong(5, 2), 1);
  EXPECT_FLOAT_EQ(Mathf::PingPong(1.5f, 2), 1.5f);
}

TEST(Mathf, InterpolationAndRounding) {
  EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 1.5f), 10);
  EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(0, 10, 15), 1);
  // Equal ends give 0 instead of a division by zero.
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(5, 5, 7), 0);
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5);
  // 3t² - 2t³ at 0.25 is 0.1875 - 0.03125 = 0.15625, times 10.
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
  EXPECT_EQ(Mathf::Sign(0), 1);
  EXPECT_EQ(Mathf::Sign(-0.0f), 1);
  EXPECT_EQ(Mathf::Sign(-2), -1);
  // Ties go to the even neighbour: 2.5 down to 2, 3.5 up to 4.
  EXPECT_EQ(Mathf::Round(2.5f), 2);
  EXPECT_EQ(Mathf::Round(3.5f), 4);
  EXPECT_EQ(Mathf::RoundToInt(-2.5f), -2);
  EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
  EXPECT_EQ(Mathf::CeilToInt(0.1f), 1);
  // The tolerance grows with the operands, so the same 1e-7 passes next to 1 and fails next to 0.
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-7f));
  EXPECT_EQ(Mathf::NextPowerOfTwo(100), 128);
  EXPECT_TRUE(Mathf::IsPowerOfTwo(64));
}

TEST(Mathf, SmoothDamp) {
  float position = 0;
  float velocity = 0;
  for (int frame = 0; frame < 300; ++frame) {
    // `velocity` is both read and updated by the call and must be kept between frames. The fatal
    // checks below demand an approach that neither backs up nor overshoots.
    const float next = Mathf::SmoothDamp(position, 10, velocity, 0.3f, Mathf::Infinity, 1.0f / 60);
    ASSERT_GE(next, position);
    ASSERT_LE(next, 10.0f);
    position = next;
  }
  EXPECT_NEAR(position, 10.0f, 1e-3f);

  // The speed limit holds.
  position = 0;
  velocity = 0;
  for (int frame = 0; frame < 60; ++frame)
    position = Mathf::SmoothDamp(position, 100, velocity, 0.3f, 2, 1.0f / 60);
  // Sixty frames are one second, and at a limit of 2 per second that is at most 2 units.
  EXPECT_LE(position, 2.0f);

  // A paused frame (deltaTime 0) changes nothing and produces no NaN, also at the target.
  velocity = 1;
  EXPECT_EQ(Mathf::SmoothDamp(10, 10, velocity, 0.3f, 5, 0), 10);
  EXPECT_EQ(velocity, 1);
}

}  // namespace
}  // namespace engine
