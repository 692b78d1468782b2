#include "engine/physics/NearLimitJoint.h"

namespace engine {

namespace {

// Room kept between a free limb and its limit beyond the turn it makes in one step at its
// present speed: what a blow from another part of the body could add within the step.
constexpr btScalar kMargin = 0.1f;  // radians, about 6 degrees

}  // namespace

NearLimitJoint::NearLimitJoint(btRigidBody& a, btRigidBody& b, const btTransform& inA,
                               const btTransform& inB, btScalar step)
    : btGeneric6DofSpring2Constraint(a, b, inA, inB, RO_XYZ), _step(step) {}

void NearLimitJoint::getInfo1(btConstraintInfo1* info) {
  btGeneric6DofSpring2Constraint::getInfo1(info);
  const btVector3 relative = m_rbA.getAngularVelocity() - m_rbB.getAngularVelocity();
  for (int i = 0; i < 3; ++i) {
    btRotationalLimitMotor2& limit = m_angularLimits[i];
    // 4: a range with both ends, two rows; a locked or free axis, a motor or a spring stay.
    if (limit.m_currentLimit != 4 || limit.m_enableMotor || limit.m_enableSpring) continue;
    const btScalar reach = 2 * btFabs(relative.dot(getAxis(i))) * _step + kMargin;
    const btScalar angle = limit.m_currentPosition;
    if (angle - limit.m_loLimit > reach && limit.m_hiLimit - angle > reach) {
      limit.m_currentLimit = 0;  // getInfo2 then writes no rows for the axis
      info->m_numConstraintRows -= 2;
    }
  }
}

}  // namespace engine
