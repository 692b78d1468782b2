#include <gtest/gtest.h>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <random>
#include <vector>

#include "engine/physics/LimbJoint.h"

using engine::LimbJoint;

namespace {

// A joint's rows as a solver would take them, laid out with a stride as the solver lays them.
struct Rows {
  static constexpr int kSkip = 4;
  explicit Rows(int count)
      : j1linear(count * kSkip),
        j1angular(count * kSkip),
        j2linear(count * kSkip),
        j2angular(count * kSkip),
        error(count * kSkip),
        cfm(count * kSkip, 0),
        lower(count * kSkip, -SIMD_INFINITY),
        upper(count * kSkip, SIMD_INFINITY) {}

  btTypedConstraint::btConstraintInfo2 Info() {
    btTypedConstraint::btConstraintInfo2 info{};
    info.fps = 50;
    info.erp = 0.2f;
    info.m_J1linearAxis = j1linear.data();
    info.m_J1angularAxis = j1angular.data();
    info.m_J2linearAxis = j2linear.data();
    info.m_J2angularAxis = j2angular.data();
    info.rowskip = kSkip;
    info.m_constraintError = error.data();
    info.cfm = cfm.data();
    info.m_lowerLimit = lower.data();
    info.m_upperLimit = upper.data();
    return info;
  }

  std::vector<btScalar> j1linear, j1angular, j2linear, j2angular, error, cfm, lower, upper;
};

}  // namespace

// With every limit in reach, a limb joint asks for the rows Bullet's six-axis joint asks for,
// locked in place and limited in turn the same way: the same count, Jacobians, targets and
// bounds, to rounding, over random poses, spins and limits (locked axes among them).
TEST(PhysicsLimbJoint, RowsMatchBulletsSixAxisJointWhenLimitsAreNear) {
  std::mt19937 random(5);
  std::uniform_real_distribution<float> unit(-1, 1), limit(0.05f, 1.4f);
  btBoxShape shape(btVector3(0.2f, 0.3f, 0.1f));
  btVector3 inertia;
  shape.calculateLocalInertia(2, inertia);
  int locked = 0;
  // The arguments of one call are drawn in an order of the compiler's choosing (last to first
  // by GCC for x86-64, first to last for ARM64), so each draw is a statement of its own, last
  // to first as the cases were first made, and both machines test the same cases.
  const auto vector = [&] {
    const float z = unit(random), y = unit(random), x = unit(random);
    return btVector3(x, y, z);
  };
  for (int i = 0; i < 500; ++i) {
    SCOPED_TRACE(i);
    const auto pose = [&] {
      const float w = unit(random) + 1.5f, z = unit(random), y = unit(random), x = unit(random);
      const btQuaternion turn(x, y, z, w);
      return btTransform(turn.normalized(), vector());
    };
    btRigidBody a(btRigidBody::btRigidBodyConstructionInfo(2, nullptr, &shape, inertia));
    btRigidBody b(btRigidBody::btRigidBodyConstructionInfo(3, nullptr, &shape, inertia));
    a.setCenterOfMassTransform(pose());
    b.setCenterOfMassTransform(pose());
    for (btRigidBody* body : {&a, &b}) {
      body->setLinearVelocity(vector() * 3);
      body->setAngularVelocity(vector() * 5);
    }
    const btTransform inA = pose(), inB = pose();
    const float lowZ = -limit(random) * 2, lowY = -limit(random), lowX = -limit(random) * 2;
    btVector3 low(lowX, lowY, lowZ);
    const float highZ = limit(random) * 2, highY = limit(random), highX = limit(random) * 2;
    btVector3 high(highX, highY, highZ);
    if (i % 5 == 0) high[i % 3] = low[i % 3];

    btGeneric6DofSpring2Constraint bullet(a, b, inA, inB, RO_XYZ);
    bullet.setLinearLowerLimit(btVector3(0, 0, 0));
    bullet.setLinearUpperLimit(btVector3(0, 0, 0));
    bullet.setAngularLowerLimit(low);
    bullet.setAngularUpperLimit(high);
    LimbJoint ours(a, b, inA, inB, low, high, 1000);  // a long step: every limit is in reach

    btTypedConstraint::btConstraintInfo1 expectedCount{}, count{};
    bullet.getInfo1(&expectedCount);
    ours.getInfo1(&count);
    // The socket's three rows, one for a locked axis and two for each limited one: Bullet's
    // count tells which cases compared a lock.
    if (expectedCount.m_numConstraintRows == 3 + 1 + 2 + 2) ++locked;
    ASSERT_EQ(count.m_numConstraintRows, expectedCount.m_numConstraintRows);
    Rows expected(count.m_numConstraintRows), got(count.m_numConstraintRows);
    btTypedConstraint::btConstraintInfo2 expectedInfo = expected.Info(), info = got.Info();
    bullet.getInfo2(&expectedInfo);
    ours.getInfo2(&info);
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR(ours.angles()[k], btAdjustAngleToLimits(bullet.getAngle(k), low[k], high[k]),
                  1e-4f);
    const auto same = [](const std::vector<btScalar>& x, const std::vector<btScalar>& y,
                         const char* what) {
      for (std::size_t k = 0; k < x.size(); ++k)
        EXPECT_NEAR(x[k], y[k], 2e-4f * (1 + std::abs(y[k]))) << what << " at " << k;
    };
    same(got.j1linear, expected.j1linear, "linear Jacobian of A");
    same(got.j2linear, expected.j2linear, "linear Jacobian of B");
    same(got.j1angular, expected.j1angular, "angular Jacobian of A");
    same(got.j2angular, expected.j2angular, "angular Jacobian of B");
    same(got.error, expected.error, "target");
    same(got.lower, expected.lower, "lower bound");
    same(got.upper, expected.upper, "upper bound");
    same(got.cfm, expected.cfm, "mixing");
  }
  EXPECT_EQ(locked, 100) << "a fifth of the cases lock an axis";
}

// A limb turning freely, far from both ends of a limited axis, asks for none of its rows, and one
// near an end for that end's row; the socket's three rows always stay.
TEST(PhysicsLimbJoint, AxesFarFromTheirLimitsAskForNoRows) {
  btBoxShape shape(btVector3(0.2f, 0.3f, 0.1f));
  btVector3 inertia;
  shape.calculateLocalInertia(2, inertia);
  btRigidBody a(btRigidBody::btRigidBodyConstructionInfo(2, nullptr, &shape, inertia));
  btRigidBody b(btRigidBody::btRigidBodyConstructionInfo(2, nullptr, &shape, inertia));
  const btVector3 low(-1, -1, -1), high(1, 1, 1);
  LimbJoint joint(a, b, btTransform::getIdentity(), btTransform::getIdentity(), low, high, 0.02f);
  btTypedConstraint::btConstraintInfo1 count{};
  joint.getInfo1(&count);
  EXPECT_EQ(count.m_numConstraintRows, 3) << "at rest in the middle of every range";
  // Turning toward the x limit at 30 rad/s: within two steps' turn plus the margin of it.
  a.setAngularVelocity(btVector3(30, 0, 0));
  joint.getInfo1(&count);
  EXPECT_EQ(count.m_numConstraintRows, 5) << "x's two rows, as it may reach an end";
  // Near an end at rest: 0.95 rad about y, 0.05 from the upper limit.
  a.setAngularVelocity(btVector3(0, 0, 0));
  b.setCenterOfMassTransform(btTransform(btQuaternion(btVector3(0, 1, 0), 0.95f)));
  joint.getInfo1(&count);
  EXPECT_EQ(count.m_numConstraintRows, 4) << "y's upper row alone: its lower end is 1.95 away";
}
