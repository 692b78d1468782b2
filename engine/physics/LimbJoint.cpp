#include "engine/physics/LimbJoint.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace engine {

namespace {

// Room kept between a free limb and its limit beyond the turn it makes in one step at its
// present speed: what a blow from another part of the body could add within the step.
constexpr btScalar kMargin = 0.1f;  // radians, about 6 degrees

// The relative turn as Euler angles x, y, z, read from the matrix as Bullet's six-axis joint
// reads it (element (2, 0) holds the sine of y).
btVector3 EulerXYZ(const btMatrix3x3& m) {
  const btScalar sinY = m[2][0];
  if (sinY >= 1) return {btAtan2(m[0][1], m[1][1]), SIMD_HALF_PI, 0};
  if (sinY <= -1) return {-btAtan2(m[0][1], m[1][1]), -SIMD_HALF_PI, 0};
  return {btAtan2(-m[2][1], m[2][2]), btAsin(sinY), btAtan2(-m[1][0], m[0][0])};
}

}  // namespace

LimbJoint::LimbJoint(btRigidBody& a, btRigidBody& b, const btTransform& inA, const btTransform& inB,
                     const btVector3& low, const btVector3& high, btScalar step)
    // A type of its own: Bullet's debug drawing would take a six-axis type for its own joint.
    : btTypedConstraint(MAX_CONSTRAINT_TYPE, a, b),
      _inA(inA),
      _inB(inB),
      _low(low),
      _high(high),
      _step(step),
      _frameA(a.getCenterOfMassTransform() * inA),
      _frameB(b.getCenterOfMassTransform() * inB),
      _angles(0, 0, 0) {}

void LimbJoint::getInfo1(btConstraintInfo1* info) {
  _frameA = m_rbA.getCenterOfMassTransform() * _inA;
  _frameB = m_rbB.getCenterOfMassTransform() * _inB;
  const btMatrix3x3& basisA = _frameA.getBasis();
  const btMatrix3x3& basisB = _frameB.getBasis();
  _angles = EulerXYZ(basisA.transposeTimes(basisB));
  // The axes whose turn rates the three angles follow: B's x, A's z and the line between.
  const btVector3 x = basisB.getColumn(0);
  const btVector3 z = basisA.getColumn(2);
  _axes[1] = z.cross(x).normalized();
  _axes[0] = _axes[1].cross(z).normalized();
  _axes[2] = x.cross(_axes[1]).normalized();

  info->m_numConstraintRows = 3;  // the socket
  info->nub = 0;
  const btVector3 relative = m_rbA.getAngularVelocity() - m_rbB.getAngularVelocity();
  for (int i = 0; i < 3; ++i) {
    const btScalar low = _low[i], high = _high[i];
    const btScalar angle = _angles[i] = btAdjustAngleToLimits(_angles[i], low, high);
    if (low > high) {
      _rows[i] = Rows::None;
    } else if (low == high) {
      _rows[i] = Rows::Locked;
      info->m_numConstraintRows += 1;
    } else {
      // Each end asks for its row only while the limb may reach it: a limb near one end of a
      // wide range is far from the other.
      const btScalar reach = 2 * btFabs(relative.dot(_axes[i])) * _step + kMargin;
      const bool nearLow = angle - low <= reach, nearHigh = high - angle <= reach;
      _rows[i] =
          nearLow ? (nearHigh ? Rows::Both : Rows::Low) : (nearHigh ? Rows::High : Rows::None);
      info->m_numConstraintRows += int(nearLow) + int(nearHigh);
    }
  }
}

void LimbJoint::getInfo2(btConstraintInfo2* info) {
  const btScalar erp = info->erp, cfm = info->cfm[0];
  const btScalar rate = info->fps * erp;
  int row = 0;
  // The turn limits first, as Bullet's joint solves them, for stability.
  for (int i = 0; i < 3; ++i) {
    if (_rows[i] == Rows::None) continue;
    const btVector3& axis = _axes[i];
    const btScalar speed =
        m_rbA.getAngularVelocity().dot(axis) - m_rbB.getAngularVelocity().dot(axis);
    const auto put = [&](btScalar error, btScalar lower, btScalar upper) {
      const int at = row++ * info->rowskip;
      for (int k = 0; k < 3; ++k) {
        info->m_J1angularAxis[at + k] = axis[k];
        info->m_J2angularAxis[at + k] = -axis[k];
      }
      info->m_constraintError[at] = error;
      info->m_lowerLimit[at] = lower;
      info->m_upperLimit[at] = upper;
      info->cfm[at] = cfm;
    };
    if (_rows[i] == Rows::Locked) {
      put(-rate * (_angles[i] - _low[i]), -SIMD_INFINITY, SIMD_INFINITY);
      continue;
    }
    // Each end pushes one way only and lets the limb come toward it; a limb that would pass an
    // end within the step is stopped there without a bounce.
    if (_rows[i] != Rows::High) {
      btScalar toLow = -rate * (_angles[i] - _low[i]);
      if (toLow - speed * erp > 0 && 0 > toLow) toLow = 0;
      put(toLow, 0, SIMD_INFINITY);
    }
    if (_rows[i] != Rows::Low) {
      btScalar toHigh = -rate * (_angles[i] - _high[i]);
      if (toHigh - speed * erp < 0 && 0 < toHigh) toHigh = 0;
      put(toHigh, -SIMD_INFINITY, 0);
    }
  }
  // The socket: B's anchor held on A's along A's frame axes.
  const btMatrix3x3& basisA = _frameA.getBasis();
  const btVector3 gap = _frameB.getOrigin() - _frameA.getOrigin();
  const btVector3 armA = _frameA.getOrigin() - m_rbA.getCenterOfMassPosition();
  const btVector3 armB = _frameB.getOrigin() - m_rbB.getCenterOfMassPosition();
  for (int i = 0; i < 3; ++i) {
    const btVector3 axis = basisA.getColumn(i);
    const btVector3 turnA = armA.cross(axis), turnB = armB.cross(axis);
    const int at = row++ * info->rowskip;
    for (int k = 0; k < 3; ++k) {
      info->m_J1linearAxis[at + k] = axis[k];
      info->m_J2linearAxis[at + k] = -axis[k];
      info->m_J1angularAxis[at + k] = turnA[k];
      info->m_J2angularAxis[at + k] = -turnB[k];
    }
    info->m_constraintError[at] = rate * axis.dot(gap);
    info->m_lowerLimit[at] = -SIMD_INFINITY;
    info->m_upperLimit[at] = SIMD_INFINITY;
    info->cfm[at] = cfm;
  }
}

}  // namespace engine
