#pragma once

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>
#include <LinearMath/btTransform.h>

namespace engine {

// A limb's joint: its two ends held together, its turn limited about three axes by Euler
// angles taken x, then y, then z, as Bullet's six-axis joint takes them, with the same rows.
// Two things differ from that joint: it writes only the rows a locked socket and turn limits
// need, and it asks for each end's row of an angular limit only while the limb may reach that
// end within the step. Bullet's joint works out and writes everything a six-axis joint can do, and
// asks for both rows of every limited axis at every step: most of a falling corpse's solver set-up,
// spent on limbs swinging freely inside their ranges.
class LimbJoint : public btTypedConstraint {
 public:
  // Frames in each body's centre-of-mass space. Turn limits in radians, low to high per axis;
  // low equal to high locks the axis. `step` is the fixed step in seconds: how far a limb can
  // turn before the rows are asked again.
  LimbJoint(btRigidBody& a, btRigidBody& b, const btTransform& inA, const btTransform& inB,
            const btVector3& low, const btVector3& high, btScalar step);

  void getInfo1(btConstraintInfo1* info) override;
  void getInfo2(btConstraintInfo2* info) override;
  // The joint takes the solver's error reduction and mixing; there is nothing to set.
  void setParam(int, btScalar, int) override {}
  btScalar getParam(int, int) const override { return 0; }

  // The turn about each axis found at the last getInfo1, in radians.
  const btVector3& angles() const { return _angles; }

 private:
  // Which rows an axis asks for: none, the lock, one end of its range or both.
  enum class Rows : unsigned char { None, Locked, Low, High, Both };

  btTransform _inA, _inB;
  btVector3 _low, _high;
  btScalar _step;
  // Worked out in getInfo1 for getInfo2 of the same step.
  btTransform _frameA, _frameB;
  btVector3 _angles;
  btVector3 _axes[3];
  Rows _rows[3] = {Rows::None, Rows::None, Rows::None};
};

}  // namespace engine
