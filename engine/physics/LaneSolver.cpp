#include "engine/physics/LaneSolver.h"

#include <cstring>
#include <limits>

namespace engine {

namespace {

// Four floats in one register: SSE on a PC, NEON on a phone. A btVector3 holds four floats,
// the last unused.
using Lanes [[gnu::vector_size(16)]] = float;

Lanes Load(const btVector3& v) {
  Lanes lanes;
  std::memcpy(&lanes, static_cast<const btScalar*>(v), sizeof lanes);
  return lanes;
}

void Store(btVector3& v, const Lanes& lanes) {
  std::memcpy(static_cast<btScalar*>(v), &lanes, sizeof lanes);
}

// x + y + z, added in Bullet's order so that the results agree with its own to the bit.
btScalar Dot(const btVector3& u, const btVector3& v) {
  const Lanes product = Load(u) * Load(v);
  return product[0] + product[1] + product[2];
}

void Push(btSolverBody& body, const btVector3& linear, const btVector3& angular, btScalar impulse) {
  if (!body.m_originalBody) return;  // a static body takes no impulse
  Store(body.m_deltaLinearVelocity,
        Load(body.m_deltaLinearVelocity) +
            Load(linear) * Load(body.m_invMass) * impulse * Load(body.m_linearFactor));
  Store(body.m_deltaAngularVelocity,
        Load(body.m_deltaAngularVelocity) + Load(angular) * (impulse * Load(body.m_angularFactor)));
}

// The row's impulse change before its bounds.
btScalar Change(const btSolverBody& a, const btSolverBody& b, const btSolverConstraint& row) {
  btScalar change = row.m_rhs - btScalar(row.m_appliedImpulse) * row.m_cfm;
  const btScalar alongA = Dot(row.m_contactNormal1, a.m_deltaLinearVelocity) +
                          Dot(row.m_relpos1CrossNormal, a.m_deltaAngularVelocity);
  const btScalar alongB = Dot(row.m_contactNormal2, b.m_deltaLinearVelocity) +
                          Dot(row.m_relpos2CrossNormal, b.m_deltaAngularVelocity);
  change -= alongA * row.m_jacDiagABInv;
  change -= alongB * row.m_jacDiagABInv;
  return change;
}

// The change that keeps the row's total impulse between its lower limit and `high`.
btScalar Bounded(const btSolverConstraint& row, btScalar change, btScalar high) {
  const btScalar total = btScalar(row.m_appliedImpulse) + change;
  if (total < row.m_lowerLimit) {
    change = row.m_lowerLimit - row.m_appliedImpulse;
    row.m_appliedImpulse = row.m_lowerLimit;
  } else if (total > high) {
    change = high - row.m_appliedImpulse;
    row.m_appliedImpulse = high;
  } else {
    row.m_appliedImpulse = total;
  }
  return change;
}

btScalar Finish(btSolverBody& a, btSolverBody& b, const btSolverConstraint& row, btScalar change) {
  Push(a, row.m_contactNormal1, row.m_angularComponentA, change);
  Push(b, row.m_contactNormal2, row.m_angularComponentB, change);
  // The solver sums these squared to see how far it is from done; Bullet works it in double.
  return static_cast<btScalar>(change * (1. / row.m_jacDiagABInv));
}

}  // namespace

btScalar LaneSolver::solveGroupCacheFriendlySetup(btCollisionObject** bodies, int bodyCount,
                                                  btPersistentManifold** manifolds,
                                                  int manifoldCount, btTypedConstraint** joints,
                                                  int jointCount, const btContactSolverInfo& info,
                                                  btIDebugDraw* draw) {
  const btScalar result = btSequentialImpulseConstraintSolver::solveGroupCacheFriendlySetup(
      bodies, bodyCount, manifolds, manifoldCount, joints, jointCount, info, draw);
  // Bullet chooses its row functions again at every setup.
  setConstraintRowSolverGeneric(&LaneSolver::Solve);
  setConstraintRowSolverLowerLimit(&LaneSolver::SolvePush);
  return result;
}

btScalar LaneSolver::Solve(btSolverBody& a, btSolverBody& b, const btSolverConstraint& row) {
  return Finish(a, b, row, Bounded(row, Change(a, b, row), row.m_upperLimit));
}

btScalar LaneSolver::SolvePush(btSolverBody& a, btSolverBody& b, const btSolverConstraint& row) {
  return Finish(a, b, row,
                Bounded(row, Change(a, b, row), std::numeric_limits<btScalar>::infinity()));
}

}  // namespace engine
