#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <random>

#include "engine/physics/LaneSolver.h"

using engine::LaneSolver;

namespace {

// Debian builds Bullet for ARM64 with GCC's default contraction, which fuses the row's
// multiply-adds in its library; this game is built without fusing (CMakeLists.txt), as x86-64's
// Bullet is. There the two agree to rounding only: a few units in the last place of the terms.
#ifdef __aarch64__
constexpr float kFusedRounding = 64 * FLT_EPSILON;
#else
constexpr float kFusedRounding = 0;
#endif

// The same to the bit, or where Bullet fuses within its rounding of terms of about `scale`.
bool Agree(float ours, float theirs, float scale) {
  if (std::memcmp(&ours, &theirs, sizeof ours) == 0) return true;
  return std::abs(ours - theirs) <= kFusedRounding * (1 + std::abs(scale));
}

// A body's velocity after a push of `perImpulse` times the row's impulse, which itself may be a
// rounding apart.
bool Same(const btVector3& ours, const btVector3& theirs, const btVector3& before,
          const btVector3& perImpulse) {
  for (int i = 0; i < 3; ++i) {
    const float scale =
        std::abs(before[i]) + std::abs(theirs[i] - before[i]) + std::abs(perImpulse[i]);
    if (!Agree(ours[i], theirs[i], scale)) return false;
  }
  return true;
}

}  // namespace

// The lane solver's rows must agree with Bullet's own to the bit, or a replayed match drifts
// (on ARM64 to the rounding Bullet's fused multiply-adds save, see Agree).
TEST(PhysicsSolver, RowsAgreeWithBulletsOwnToTheBit) {
  btSequentialImpulseConstraintSolver bullet;
  const auto generic = bullet.getScalarConstraintRowSolverGeneric();
  const auto push = bullet.getScalarConstraintRowSolverLowerLimit();
  std::mt19937 random(7);
  std::uniform_real_distribution<float> value(-3, 3);
  // The arguments of one call are drawn in an order of the compiler's choosing (last to first
  // by GCC for x86-64, first to last for ARM64): drawn one by one, last to first as the cases
  // were first made, both machines test the same rows.
  const auto vector = [&] {
    const float z = value(random), y = value(random), x = value(random);
    return btVector3(x, y, z);
  };
  btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, nullptr);
  btRigidBody owner(info);  // stands for a moving body; a solver body without one is static
  for (int i = 0; i < 2000; ++i) {
    btSolverBody bodies[2];
    for (btSolverBody& body : bodies) {
      std::memset(static_cast<void*>(&body), 0, sizeof body);
      body.m_deltaLinearVelocity = vector();
      body.m_deltaAngularVelocity = vector();
      body.m_invMass = vector();
      body.m_linearFactor = vector();
      body.m_angularFactor = vector();
      body.m_originalBody = i % 5 == 0 && &body == &bodies[1] ? nullptr : &owner;
    }
    btSolverConstraint row;
    std::memset(static_cast<void*>(&row), 0, sizeof row);
    row.m_contactNormal1 = vector();
    row.m_contactNormal2 = vector();
    row.m_relpos1CrossNormal = vector();
    row.m_relpos2CrossNormal = vector();
    row.m_angularComponentA = vector();
    row.m_angularComponentB = vector();
    row.m_appliedImpulse = value(random);
    row.m_rhs = 4 * value(random);
    row.m_cfm = value(random) * 0.1f;
    row.m_jacDiagABInv = 0.1f + std::abs(value(random));
    // Bounds that the new impulse falls below, above or between.
    row.m_lowerLimit = value(random) * 2;
    row.m_upperLimit = row.m_lowerLimit + std::abs(value(random)) * 2;

    for (const bool bounded : {true, false}) {
      SCOPED_TRACE(testing::Message() << "row " << i << (bounded ? " bounded" : " push"));
      btSolverBody ours[2] = {bodies[0], bodies[1]}, theirs[2] = {bodies[0], bodies[1]};
      btSolverConstraint ourRow = row, theirRow = row;
      const btScalar a = bounded ? LaneSolver::Solve(ours[0], ours[1], ourRow)
                                 : LaneSolver::SolvePush(ours[0], ours[1], ourRow);
      const btScalar b = (bounded ? generic : push)(theirs[0], theirs[1], theirRow);
      EXPECT_TRUE(Agree(a, b, b)) << a << " " << b;
      EXPECT_TRUE(
          Agree(ourRow.m_appliedImpulse, theirRow.m_appliedImpulse, theirRow.m_appliedImpulse))
          << ourRow.m_appliedImpulse << " " << theirRow.m_appliedImpulse;
      for (int k = 0; k < 2; ++k) {
        const btSolverBody& body = bodies[k];
        const btVector3& normal = k == 0 ? row.m_contactNormal1 : row.m_contactNormal2;
        const btVector3& angular = k == 0 ? row.m_angularComponentA : row.m_angularComponentB;
        EXPECT_TRUE(Same(ours[k].m_deltaLinearVelocity, theirs[k].m_deltaLinearVelocity,
                         body.m_deltaLinearVelocity,
                         normal * body.m_invMass * body.m_linearFactor));
        EXPECT_TRUE(Same(ours[k].m_deltaAngularVelocity, theirs[k].m_deltaAngularVelocity,
                         body.m_deltaAngularVelocity, angular * body.m_angularFactor));
      }
    }
  }
}
