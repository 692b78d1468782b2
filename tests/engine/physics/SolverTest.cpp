/*
 * Feeds random constraint rows and body states to LaneSolver and to Bullet's scalar row solvers
 * and checks that both give the same result. Each row goes through a pass with two bounds and a
 * pass with the lower bound only, and what a solve changes, the bodies' velocity deltas and the
 * row's applied impulse, is compared as raw memory.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "engine/physics/LaneSolver.h"

using engine::LaneSolver;

namespace {

// Compares bits, not values: 0 and -0 count as different, and a NaN matches the same NaN. Only x,
// y and z are compared, as the fourth float of a btVector3 is padding.
bool Same(const btVector3& a, const btVector3& b) {
  return std::memcmp(static_cast<const btScalar*>(a), static_cast<const btScalar*>(b),
                     3 * sizeof(btScalar)) == 0;
}

}  // namespace

// The lane solver's rows must agree with Bullet's own to the bit, or a replayed match drifts.
TEST(PhysicsSolver, RowsAgreeWithBulletsOwnToTheBit) {
  btSequentialImpulseConstraintSolver bullet;
  const auto generic = bullet.getScalarConstraintRowSolverGeneric();
  const auto push = bullet.getScalarConstraintRowSolverLowerLimit();
  std::mt19937 random(7);
  std::uniform_real_distribution<float> value(-3, 3);
  const auto vector = [&] { return btVector3(value(random), value(random), value(random)); };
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
      // In every fifth round, 400 of the 2000, the second body has no original body, which covers
      // rows against static ones.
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
    // Adding an absolute value keeps upper at or above lower: a lower of -4 and a draw of -1.5
    // give an upper of -4 + 3 = -1.
    row.m_upperLimit = row.m_lowerLimit + std::abs(value(random)) * 2;

    for (const bool bounded : {true, false}) {
      SCOPED_TRACE(testing::Message() << "row " << i << (bounded ? " bounded" : " push"));
      // A solve writes to the bodies and the row, so both solvers, in both passes, start from
      // fresh copies of the same state.
      btSolverBody ours[2] = {bodies[0], bodies[1]}, theirs[2] = {bodies[0], bodies[1]};
      btSolverConstraint ourRow = row, theirRow = row;
      const btScalar a = bounded ? LaneSolver::Solve(ours[0], ours[1], ourRow)
                                 : LaneSolver::SolvePush(ours[0], ours[1], ourRow);
      const btScalar b = (bounded ? generic : push)(theirs[0], theirs[1], theirRow);
      EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << a << " " << b;
      EXPECT_EQ(std::memcmp(&ourRow.m_appliedImpulse, &theirRow.m_appliedImpulse,
                            sizeof ourRow.m_appliedImpulse),
                0);
      for (int k = 0; k < 2; ++k) {
        EXPECT_TRUE(Same(ours[k].m_deltaLinearVelocity, theirs[k].m_deltaLinearVelocity));
        EXPECT_TRUE(Same(ours[k].m_deltaAngularVelocity, theirs[k].m_deltaAngularVelocity));
      }
    }
  }
}
