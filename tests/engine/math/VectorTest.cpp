/*
 * Fixes the conventions and the degenerate cases of the vector maths: which turn is positive, how
 * near two vectors must be to compare equal, and what zero-length or opposite input gives.
 * Expected values are worked out by hand and compared within a tolerance where rounding matters.
 * The tests are independent, except that the damping test feeds its position and velocity from one
 * frame into the next.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "tests/engine/math/Near.h"

namespace engine {
namespace {

TEST(Vector3, HandednessAndEquality) {
  EXPECT_TRUE(Near(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward()));
  // Equality has a tolerance: a difference of about 1e-6 passes and one of 1e-4 doesn't.
  EXPECT_TRUE((Vector3{1, 0, 0} == Vector3{1.000001f, 0, 0}));
  EXPECT_FALSE((Vector3{1, 0, 0} == Vector3{1.0001f, 0, 0}));
  // A vector this short has no usable direction, so it normalises to zero instead of being scaled
  // up to length 1.
  EXPECT_EQ((Vector3{1e-6f, 0, 0}.normalized()), Vector3::zero());
  EXPECT_THROW((Vector3{}[3]), std::out_of_range);
}

TEST(Vector3, Angles) {
  struct Case {
    Vector3 from, to;
    float angle, signedAroundUp;
  };
  // Turning from forward to right is positive around up, to the left negative. Opposite vectors
  // have no side of their own and are expected as +180, and a zero vector gives 0 in both columns.
  const Case cases[] = {
      {Vector3::forward(), Vector3::right(), 90, 90},
      {Vector3::forward(), Vector3::left(), 90, -90},
      {Vector3::forward(), {1, 0, 1}, 45, 45},
      {Vector3::forward(), Vector3::back(), 180, 180},
      {Vector3::forward(), Vector3::forward() * 7, 0, 0},
      {Vector3::zero(), Vector3::right(), 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
    EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-3f);
    EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, Vector3::up()), c.signedAroundUp, 1e-3f);
  }
}

TEST(Vector3, SlerpAndRotateTowardsTurnDirectionAndLength) {
  const Vector3 diagonal = Vector3{1, 0, 1}.normalized();
  // Direction and length blend apart: half of the 90 degree turn, and a length of (1 + 3) / 2 = 2.
  // A plain lerp would give (1.5, 0, 0.5), which is shorter and points elsewhere.
  EXPECT_TRUE(Near(Vector3::Slerp(Vector3::forward(), Vector3::right() * 3, 0.5f), diagonal * 2));
  EXPECT_TRUE(
      Near(Vector3::Slerp(Vector3::forward(), Vector3::right() * 3, 5), Vector3::right() * 3));
  // Opposite vectors leave the plane of the turn open, so only the length and the right angle are
  // checked, not the direction. A plain lerp would pass through zero here.
  const Vector3 half = Vector3::Slerp(Vector3::forward(), Vector3::back(), 0.5f);
  EXPECT_NEAR(half.magnitude(), 1.0f, 1e-5f);
  EXPECT_NEAR(Vector3::Dot(half, Vector3::forward()), 0.0f, 1e-5f);

  // Both limits bind: 45 of the 90 degrees, and 0.5 of the missing length, from 1 to 1.5.
  EXPECT_TRUE(
      Near(Vector3::RotateTowards(Vector3::forward(), Vector3::right() * 2, Mathf::PI / 4, 0.5f),
           diagonal * 1.5f));
  // Steps larger than what is left must end on the target, not beyond it.
  EXPECT_TRUE(Near(Vector3::RotateTowards(Vector3::forward(), Vector3::right() * 2, 10, 10),
                   Vector3::right() * 2));
  const Vector3 away =
      Vector3::RotateTowards(Vector3::forward(), Vector3::back(), Mathf::PI / 2, 0);
  EXPECT_NEAR(Vector3::Angle(away, Vector3::forward()), 90.0f, 1e-3f);
}

TEST(Vector3, Moves) {
  EXPECT_TRUE(Near(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0}));
  EXPECT_TRUE(Near(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3), {1, 0, 0}));
  EXPECT_TRUE(Near(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 1.5f), {10, 0, 0}));
  EXPECT_TRUE(Near(Vector3::LerpUnclamped({0, 0, 0}, {10, 0, 0}, 1.5f), {15, 0, 0}));
  // Length 5 is scaled down to 1, while the next vector, of length 0.5, is under the limit and
  // stays as it is.
  EXPECT_TRUE(Near(Vector3::ClampMagnitude({3, 4, 0}, 1), {0.6f, 0.8f, 0}));
  EXPECT_TRUE(Near(Vector3::ClampMagnitude({0.3f, 0.4f, 0}, 1), {0.3f, 0.4f, 0}));
}

TEST(Vector3, ProjectionsAndReflection) {
  // The axis needn't have unit length: the dot product 8 over the squared length 4 gives 2 times
  // (0, 2, 0).
  EXPECT_TRUE(Near(Vector3::Project({3, 4, 5}, {0, 2, 0}), {0, 4, 0}));
  // A zero axis would mean dividing by zero, so the result must be zero rather than NaN.
  EXPECT_TRUE(Near(Vector3::Project({3, 4, 5}, Vector3::zero()), Vector3::zero()));
  EXPECT_TRUE(Near(Vector3::ProjectOnPlane({3, 4, 5}, {0, 2, 0}), {3, 0, 5}));
  EXPECT_TRUE(Near(Vector3::Reflect({1, -1, 0}, Vector3::up()), {1, 1, 0}));
  EXPECT_TRUE(Near(Vector3::Scale({1, 2, 3}, {2, 3, 4}), {2, 6, 12}));
  EXPECT_TRUE(Near(Vector3::Min({1, 5, 3}, {2, 3, 4}), {1, 3, 3}));
}

TEST(Vector3, SmoothDampApproachesWithoutOvershoot) {
  Vector3 position;
  Vector3 velocity;
  const Vector3 target{10, 0, 0};
  // 300 frames of 1/60 are 5 seconds, many times the smoothing time of 0.3. The call updates
  // velocity, which has to survive from frame to frame. The assert runs in each frame because an
  // overshoot could settle again before the end.
  for (int frame = 0; frame < 300; ++frame) {
    position = Vector3::SmoothDamp(position, target, velocity, 0.3f, Mathf::Infinity, 1.0f / 60);
    ASSERT_LE(position.x, target.x);
  }
  EXPECT_TRUE(Near(position, target, 1e-3f));
  // A time step of zero must leave the position where it is.
  EXPECT_EQ(Vector3::SmoothDamp(position, target, velocity, 0.3f, 1, 0), position);
}

TEST(Vector2, AnglesAndPerpendicular) {
  // In the plane, counter-clockwise is positive, so swapping the arguments flips the sign.
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f, 1e-3f);
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90.0f, 1e-3f);
  EXPECT_EQ(Vector2::Angle(Vector2::zero(), Vector2::up()), 0.0f);
  EXPECT_TRUE(Vector2::Perpendicular(Vector2::right()) == Vector2::up());
  EXPECT_TRUE(Vector2::MoveTowards({0, 0}, {0, 10}, 4) == (Vector2{0, 4}));
  EXPECT_TRUE(Vector2::Reflect({1, -1}, Vector2::up()) == (Vector2{1, 1}));
}

}  // namespace
}  // namespace engine
