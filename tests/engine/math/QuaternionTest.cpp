/*
 * Fixes the conventions of the quaternion type and its behaviour in the awkward cases: Euler order
 * and ranges, the poles, parallel or zero directions, opposite vectors and the double cover, where
 * q and -q turn alike. Most results are compared as rotations or by the vectors they turn, because
 * different components or Euler angles can describe the same rotation. Exact comparisons appear
 * where a function must return a precise value, such as the target itself.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.h"
#include "tests/engine/math/Near.h"

namespace engine {
namespace {

// A unit vector off all three axes, so that a mix-up of components shows.
const Vector3 kDiagonal = Vector3{1, 2, 3}.normalized();

TEST(Quaternion, EulerAppliesZThenXThenY) {
  // A quaternion holds half the angle: sin(45°) and cos(45°) are both 0.7071.
  EXPECT_NEAR(Quaternion::Euler(0, 90, 0).y, 0.70710678f, 1e-6f);
  EXPECT_NEAR(Quaternion::Euler(0, 90, 0).w, 0.70710678f, 1e-6f);

  struct Case {
    Vector3 euler, in, out;
  };
  // The last three cases tell the order apart. With (90, 0, 90), z turns right to up and x then
  // turns up to forward; with x first, right would stay put and z would leave it at up. With (0,
  // 90, 90), y first would end at back instead of up.
  const Case cases[] = {
      {{0, 90, 0}, Vector3::forward(), Vector3::right()},   // yaw right
      {{90, 0, 0}, Vector3::forward(), Vector3::down()},    // pitch down
      {{0, 0, 90}, Vector3::right(), Vector3::up()},        // roll left
      {{90, 0, 90}, Vector3::right(), Vector3::forward()},  // z before x
      {{90, 90, 0}, Vector3::up(), Vector3::right()},       // x before y
      {{0, 90, 90}, Vector3::right(), Vector3::up()},       // z before y
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Euler" << c.euler);
    EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.in, c.out));
  }
  // In a product the right factor is applied first, so this spells the order out as z, x, y.
  EXPECT_TRUE(SameRotation(Quaternion::Euler(30, 60, 45),
                           Quaternion::AngleAxis(60, Vector3::up()) *
                               Quaternion::AngleAxis(30, Vector3::right()) *
                               Quaternion::AngleAxis(45, Vector3::forward())));
}

TEST(Quaternion, EulerAnglesAreWrappedInto0To360) {
  struct Case {
    Vector3 in, out;
  };
  // Each pitch here lies within -90 to 90, so the same triple comes back apart from wrapping:
  // (-30, 400, -10) returns as (330, 40, 350).
  const Case cases[] = {
      {{10, 20, 30}, {10, 20, 30}},
      {{-30, 400, -10}, {330, 40, 350}},
      {{0, 0, 0}, {0, 0, 0}},
      {{45, 180, 180}, {45, 180, 180}},
      {{-1e-4f, 0, 0}, {359.9999f, 0, 0}},
      {{80, -170, 5}, {80, 190, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Euler" << c.in);
    const Vector3 e = Quaternion::Euler(c.in).eulerAngles();
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(e[i], 0.0f);
      EXPECT_LT(e[i], 360.0f);
      // Takes the difference around the circle, so that 359.9999 and 0 count as close.
      EXPECT_NEAR(Mathf::DeltaAngle(e[i], c.out[i]), 0.0f, 2e-3f) << "axis " << i;
    }
  }
  // Rounding just below 0 must not produce 360.
  EXPECT_LT((Quaternion{0, -1e-9f, 0, 1}.eulerAngles().y), 360.0f);
}

TEST(Quaternion, EulerAnglesRoundTripAtAndNearThePoles) {
  // At a pitch of 90 or 270 yaw and roll turn about the same axis, and many triples mean one
  // rotation. The angles just beside the poles are where a switch between two formulas would show
  // a jump.
  for (float x : {89.0f, 89.9f, 89.99f, 89.999f, 90.0f, 90.001f, 270.0f, 269.99f, -89.995f}) {
    for (float y : {0.0f, 30.0f, 200.0f}) {
      for (float z : {0.0f, 20.0f, -120.0f}) {
        SCOPED_TRACE(testing::Message() << "Euler(" << x << ", " << y << ", " << z << ")");
        const Quaternion q = Quaternion::Euler(x, y, z);
        const Vector3 e = q.eulerAngles();
        for (int i = 0; i < 3; ++i) {
          EXPECT_TRUE(std::isfinite(e[i]));
          EXPECT_GE(e[i], 0.0f);
          EXPECT_LT(e[i], 360.0f);
        }
        // Compares the rebuilt rotation, not the angles, which may rightly differ at a pole. The
        // tolerance is wider than the default because precision drops there.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q, 0.05f)) << "got " << e;
        const Vector3 forward = q * Vector3::forward();
        EXPECT_TRUE(Near(Quaternion::Euler(e) * Vector3::forward(), forward, 1e-3f));
      }
    }
  }
}

TEST(Quaternion, LookRotation) {
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::forward()), Quaternion::identity()));
  EXPECT_TRUE(
      SameRotation(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0)));
  EXPECT_TRUE(
      SameRotation(Quaternion::LookRotation(Vector3::back()), Quaternion::Euler(0, 180, 0)));
  // With no direction to look in, the result is no rotation, not NaN.
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation({0, 0, 0}), Quaternion::identity()));
  // Forward parallel to up: the shortest turn, a pure pitch.
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::up()), Quaternion::Euler(270, 0, 0)));
  // The direction needn't have length 1; straight down is a pitch of 90.
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation({0, -5, 0}), Quaternion::Euler(90, 0, 0)));
  // Up chooses the roll.
  const Quaternion rolled = Quaternion::LookRotation(Vector3::forward(), Vector3::right());
  // With right given as up, the view still faces forward but is rolled on its side.
  EXPECT_TRUE(Near(rolled * Vector3::up(), Vector3::right()));

  const Vector3 direction{3, 4, -2};
  const Quaternion q = Quaternion::LookRotation(direction);
  EXPECT_TRUE(Near(q * Vector3::forward(), direction.normalized()));
  // A level right axis means no roll, and the next check rules out the upside-down solution, which
  // has a level right axis too.
  EXPECT_NEAR(Vector3::Dot(q * Vector3::right(), Vector3::up()), 0.0f, 1e-5f);  // no roll
  EXPECT_GT(Vector3::Dot(q * Vector3::up(), Vector3::up()), 0.0f);
}

TEST(Quaternion, AngleBetweenRotations) {
  const Quaternion id = Quaternion::identity();
  EXPECT_NEAR(Quaternion::Angle(id, Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
  // A yaw of 270 is 90 the other way round; the angle reported is the smaller one, at most 180.
  EXPECT_NEAR(Quaternion::Angle(id, Quaternion::Euler(0, 270, 0)), 90.0f, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(id, Quaternion::Euler(0, 180, 0)), 180.0f, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(10, 0, 0), Quaternion::Euler(40, 0, 0)), 30.0f,
              1e-3f);
  const Quaternion q = Quaternion::Euler(10, 20, 30);
  // Compared exactly: a dot that rounds to just under 1 must still give 0, not the small angle
  // that `acos` would make of it.
  EXPECT_EQ(Quaternion::Angle(q, {-q.x, -q.y, -q.z, -q.w}), 0.0f);
  EXPECT_EQ(Quaternion::Angle(q, q), 0.0f);
}

TEST(Quaternion, SlerpTakesTheShortWayAndClampsT) {
  const Quaternion id = Quaternion::identity();
  const Quaternion yaw90 = Quaternion::Euler(0, 90, 0);
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(id, yaw90, 0.5f), Quaternion::Euler(0, 45, 0)));
  // `t` is held to 0..1, so 2 ends at the target and -1 at the start. The unclamped form carries
  // on, 2 * 90 = 180.
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(id, yaw90, 2.0f), yaw90));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(id, yaw90, -1.0f), id));
  EXPECT_TRUE(
      SameRotation(Quaternion::SlerpUnclamped(id, yaw90, 2.0f), Quaternion::Euler(0, 180, 0)));
  // A yaw of 270 is reached faster as -90, and half of that is -45.
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(id, Quaternion::Euler(0, 270, 0), 0.5f),
                           Quaternion::Euler(0, -45, 0)));
  // Nearly equal ends must not divide by sin(0).
  const Quaternion tiny = Quaternion::Euler(0, 1e-3f, 0);
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(id, tiny, 0.5f), Quaternion::Euler(0, 5e-4f, 0)));
  // Halfway the cheaper blend agrees with the spherical one by symmetry; elsewhere along the arc
  // they may differ.
  EXPECT_TRUE(SameRotation(Quaternion::Lerp(id, yaw90, 0.5f), Quaternion::Euler(0, 45, 0)));
}

TEST(Quaternion, FromToRotation) {
  EXPECT_TRUE(SameRotation(Quaternion::FromToRotation(Vector3::forward(), Vector3::right()),
                           Quaternion::Euler(0, 90, 0)));
  // Lengths don't matter, so a vector and its triple need no turn.
  EXPECT_TRUE(
      SameRotation(Quaternion::FromToRotation(kDiagonal, kDiagonal * 3), Quaternion::identity()));
  EXPECT_TRUE(
      SameRotation(Quaternion::FromToRotation({2, 0, 0}, {0, 0, 5}), Quaternion::Euler(0, -90, 0)));
  const Vector3 to = Vector3{-2, 0.5f, 1}.normalized();
  EXPECT_TRUE(Near(Quaternion::FromToRotation(kDiagonal, to) * kDiagonal, to));

  // Opposite directions: a half turn, a yaw where there is one.
  const Quaternion turn = Quaternion::FromToRotation(Vector3::forward(), Vector3::back());
  // The cross product of opposite vectors is zero and gives no axis, so one must be chosen. For
  // forward to back it is the up axis, which is why up stays where it is.
  EXPECT_TRUE(Near(turn * Vector3::forward(), Vector3::back()));
  EXPECT_TRUE(Near(turn * Vector3::up(), Vector3::up()));
  // Here up can't be the axis, as turning about it would move nothing; another perpendicular one
  // has to be found.
  EXPECT_TRUE(Near(Quaternion::FromToRotation(Vector3::up(), Vector3::down()) * Vector3::up(),
                   Vector3::down()));
  EXPECT_TRUE(Near(Quaternion::FromToRotation(kDiagonal, -kDiagonal) * kDiagonal, -kDiagonal));
}

TEST(Quaternion, RotateTowardsStepsAndLandsExactly) {
  const Quaternion id = Quaternion::identity();
  const Quaternion yaw90 = Quaternion::Euler(0, 90, 0);
  // 30 of the 90 degrees are covered.
  EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(id, yaw90, 30), Quaternion::Euler(0, 30, 0)));
  // 120 is more than the 90 there are, so the target comes back unchanged and its components can
  // be compared exactly. A caller may thus test for arrival.
  const Quaternion reached = Quaternion::RotateTowards(id, yaw90, 120);
  EXPECT_EQ(reached.y, yaw90.y);
  EXPECT_EQ(reached.w, yaw90.w);
  // Start and target are the same, so the angle left is 0 and must not be divided by.
  EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(yaw90, yaw90, 5), yaw90));
}

TEST(Quaternion, AngleAxisInverseAndEquality) {
  // The axis is given with a length other than 1 and comes back normalized from `ToAngleAxis`,
  // which writes to both of its arguments.
  const Quaternion q = Quaternion::AngleAxis(120, {2, 2, 0});
  float angle = 0;
  Vector3 axis;
  q.ToAngleAxis(angle, axis);
  EXPECT_NEAR(angle, 120.0f, 1e-3f);
  EXPECT_TRUE(Near(axis, Vector3{1, 1, 0}.normalized()));
  // A zero axis gives no direction to turn about and yields the identity.
  EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(45, Vector3::zero()), Quaternion::identity()));
  // Without a rotation no axis is defined, but the one returned must still be finite for callers
  // that go on to use it.
  Quaternion::identity().ToAngleAxis(angle, axis);
  EXPECT_EQ(angle, 0.0f);
  EXPECT_TRUE(std::isfinite(axis.x));

  const Vector3 v{1, -2, 5};
  // Undoing the rotation and applying it again must return the vector, whatever its length.
  EXPECT_TRUE(Near(q * (Quaternion::Inverse(q) * v), v));
  EXPECT_TRUE(q * Quaternion::Inverse(q) == Quaternion::identity());
  // All zeros can't be scaled to length 1; the identity is returned instead of a division by zero.
  EXPECT_TRUE(SameRotation(Quaternion{0, 0, 0, 0}.normalized(), Quaternion::identity()));
  // Equality is approximate, and sign sensitive as in the common engines.
  EXPECT_TRUE(q == Quaternion::AngleAxis(120.00001f, {1, 1, 0}));
  EXPECT_FALSE(q == Quaternion::AngleAxis(121, {1, 1, 0}));
  // The negated quaternion turns vectors in the same way yet compares unequal. Use `SameRotation`
  // or `Angle` to ask whether two rotations match.
  EXPECT_FALSE(q == (Quaternion{-q.x, -q.y, -q.z, -q.w}));
}

}  // namespace
}  // namespace engine
