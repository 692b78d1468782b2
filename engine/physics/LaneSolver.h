#pragma once

#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

namespace engine {

// Bullet's sequential-impulse solver with its innermost step, one row of a joint or a contact
// pushed toward its target, worked four lanes at a time: the same arithmetic as Bullet's own,
// to the bit. Debian's Bullet is built without its vector versions, and these rows are most
// of a busy battle's solver work.
class LaneSolver : public btSequentialImpulseConstraintSolver {
 public:
  btScalar solveGroupCacheFriendlySetup(btCollisionObject** bodies, int bodyCount,
                                        btPersistentManifold** manifolds, int manifoldCount,
                                        btTypedConstraint** joints, int jointCount,
                                        const btContactSolverInfo& info,
                                        btIDebugDraw* draw) override;

  // A row bounded on both sides: a joint's row or a contact's friction.
  static btScalar Solve(btSolverBody& a, btSolverBody& b, const btSolverConstraint& row);
  // A row that only pushes: a contact's normal.
  static btScalar SolvePush(btSolverBody& a, btSolverBody& b, const btSolverConstraint& row);
};

}  // namespace engine
