#pragma once

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

namespace engine {

// Bullet's six-axis joint, locked in place and limited in turn, that asks the solver for an
// angular limit's rows only while the joint may reach that limit within the step. Bullet's own
// asks for both rows of every limited axis at every step: most of a falling corpse's solver
// work, spent on limbs swinging freely inside their ranges.
class NearLimitJoint : public btGeneric6DofSpring2Constraint {
 public:
  // `step` is the fixed step in seconds: how far a limb can turn before the rows are asked again.
  NearLimitJoint(btRigidBody& a, btRigidBody& b, const btTransform& inA, const btTransform& inB,
                 btScalar step);

  void getInfo1(btConstraintInfo1* info) override;

 private:
  btScalar _step;
};

}  // namespace engine
