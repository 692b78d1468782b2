/*
 * Builds rotations from Euler angles, an axis or directions, reads them back as angles, and blends
 * or limits turns between two of them. LookRotation passes its axes to FromBasis, or uses
 * FromToRotation when up gives no side direction. RotateTowards measures with Angle and steps with
 * SlerpUnclamped, which hands short arcs to LerpUnclamped. As q and -q are the same rotation, the
 * blends flip one input when the dot product is negative.
 */
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// FromToRotation compares this with the cosine of the full angle (about 0.08 degrees), Angle with
// the cosine of half the angle (about 0.16 degrees).
constexpr float kDotEpsilon = 1e-6f;

// Still the same rotation; negating only x, y and z would give the inverse turn.
Quaternion Negated(const Quaternion& q) {
  return {-q.x, -q.y, -q.z, -q.w};
}

// Degrees wrapped into [0, 360) after the conversion to float, which can round up to 360.
float WrapDegrees(double degrees) {
  float f = static_cast<float>(std::fmod(degrees, 360.0));
  // fmod keeps the sign of its input, so -90 arrives as -90 and becomes 270.
  if (f < 0.0f) f += 360.0f;
  // An input of -1e-6 plus 360 rounds to exactly 360 in float, so it has to become 0.
  if (f >= 360.0f) f -= 360.0f;
  return f;
}

// The rotation whose matrix has the orthonormal columns x, y, z.
Quaternion FromBasis(const Vector3& x, const Vector3& y, const Vector3& z) {
  // For a rotation this equals 4w² - 1, so a positive trace means |w| is above 0.5 and safe to
  // divide by.
  const float trace = x.x + y.y + z.z;
  Quaternion q;
  // Shepperd's method: divide by the largest of the four candidates for accuracy.
  if (trace > 0.0f) {
    // s is four times the component being solved for: the identity has trace 3, so s is 4 and w is
    // 1.
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(y.z - z.y) / s, (z.x - x.z) / s, (x.y - y.x) / s, 0.25f * s};
  } else if (x.x > y.y && x.x > z.z) {
    const float s = std::sqrt(1.0f + x.x - y.y - z.z) * 2.0f;
    q = {0.25f * s, (y.x + x.y) / s, (z.x + x.z) / s, (y.z - z.y) / s};
  } else if (y.y > z.z) {
    const float s = std::sqrt(1.0f + y.y - x.x - z.z) * 2.0f;
    q = {(y.x + x.y) / s, 0.25f * s, (z.y + y.z) / s, (z.x - x.z) / s};
  } else {
    const float s = std::sqrt(1.0f + z.z - x.x - y.y) * 2.0f;
    q = {(z.x + x.z) / s, (z.y + y.z) / s, 0.25f * s, (x.y - y.x) / s};
  }
  return Quaternion::Normalize(q);
}

}  // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
  const float hx = xDegrees * Mathf::Deg2Rad * 0.5f;
  const float hy = yDegrees * Mathf::Deg2Rad * 0.5f;
  const float hz = zDegrees * Mathf::Deg2Rad * 0.5f;
  const Quaternion qx{std::sin(hx), 0.0f, 0.0f, std::cos(hx)};
  const Quaternion qy{0.0f, std::sin(hy), 0.0f, std::cos(hy)};
  const Quaternion qz{0.0f, 0.0f, std::sin(hz), std::cos(hz)};
  // The rightmost factor acts first. eulerAngles unpacks this exact order, so the two must change
  // together.
  return qy * qx * qz;
}

Vector3 Quaternion::eulerAngles() const {
  // In double: near the poles the angles come from small differences.
  const double n = std::sqrt(double{x} * x + double{y} * y + double{z} * z + double{w} * w);
  if (n == 0.0) return Vector3::zero();
  // The matrix formulas hold only for unit length, so any scale is removed first.
  const double qx = x / n, qy = y / n, qz = z / n, qw = w / n;
  // Rotation matrix entries (row, column) of R = Ry * Rx * Rz.
  const double r02 = 2.0 * (qx * qz + qw * qy);
  const double r10 = 2.0 * (qx * qy + qw * qz);
  const double r11 = 1.0 - 2.0 * (qx * qx + qz * qz);
  const double r12 = 2.0 * (qy * qz - qw * qx);
  const double r22 = 1.0 - 2.0 * (qx * qx + qy * qy);
  const double cosX = std::sqrt(r10 * r10 + r11 * r11);
  // r12 is -sin(x) and cosX is not negative, so pitch stays within -90 to 90 before wrapping; -30
  // is returned as 330.
  const double pitch = std::atan2(-r12, cosX);
  double yaw = 0.0;
  double roll = 0.0;
  if (cosX > 1e-6) {
    yaw = std::atan2(r02, r22);
    roll = std::atan2(r10, r11);
  } else {
    // Gimbal lock: only y -+ z is defined, so z is 0.
    const double r00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double r20 = 2.0 * (qx * qz - qw * qy);
    // With pitch at 90 only y - z survives: Euler(90, 30, 10) reads back as about (90, 20, 0).
    yaw = std::atan2(-r20, r00);
  }
  constexpr double kToDegrees = 180.0 / 3.14159265358979323846;
  return {WrapDegrees(pitch * kToDegrees), WrapDegrees(yaw * kToDegrees),
          WrapDegrees(roll * kToDegrees)};
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
  const float length = axis.magnitude();
  if (length < 1e-6f) return identity();
  const float half = degrees * Mathf::Deg2Rad * 0.5f;
  // Dividing here lets the axis have any length: 90 degrees about (0, 2, 0) gives y = 0.354 * 2 =
  // 0.707.
  const Vector3 a = axis * (std::sin(half) / length);
  return {a.x, a.y, a.z, std::cos(half)};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
  Quaternion q = Normalize(*this);
  // Rounding can push w just past 1, which would make acos and the square root below return NaN.
  const float cw = Mathf::Clamp(q.w, -1.0f, 1.0f);
  // A negative w gives more than 180 degrees: w = -0.5 gives 240.
  degrees = 2.0f * std::acos(cw) * Mathf::Rad2Deg;
  const float s = std::sqrt(1.0f - cw * cw);
  axis = s < 1e-6f ? Vector3::right() : Vector3{q.x / s, q.y / s, q.z / s};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
  const float length = forward.magnitude();
  if (length < 1e-5f) return identity();
  const Vector3 z = forward / length;
  const Vector3 side = Vector3::Cross(up, z);
  const float sideLength = side.magnitude();
  // The cross product vanishes when up is zero or parallel to forward, leaving no side axis to
  // normalise.
  if (sideLength < 1e-5f) return FromToRotation(Vector3::forward(), z);
  const Vector3 x = side / sideLength;
  // The up axis is rebuilt from z and x, because the given up need not be perpendicular to
  // forward.
  return FromBasis(x, Vector3::Cross(z, x), z);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  const Vector3 a = from.normalized();
  const Vector3 b = to.normalized();
  if (a == Vector3::zero() || b == Vector3::zero()) return identity();
  const float dot = Vector3::Dot(a, b);
  if (dot > 1.0f - kDotEpsilon) return identity();
  // For opposite directions both the cross product and 1 + dot approach zero, so a perpendicular
  // axis is chosen instead.
  if (dot < -1.0f + kDotEpsilon) {
    Vector3 axis = Vector3::ProjectOnPlane(Vector3::up(), a);
    // Up projects to nothing when a is vertical; right is then perpendicular to it.
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::ProjectOnPlane(Vector3::right(), a);
    axis.Normalize();
    return {axis.x, axis.y, axis.z, 0.0f};
  }
  const Vector3 c = Vector3::Cross(a, b);
  // The cross product carries sin(angle) and w carries 1 + cos(angle), which normalise to the
  // half-angle sine and cosine. Forward to right gives (0, 1, 0, 1), a 90 degree yaw.
  return Normalize({c.x, c.y, c.z, 1.0f + dot});
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  float dot = Dot(a, b);
  Quaternion end = b;
  if (dot < 0.0f) {
    end = Negated(b);
    dot = -dot;
  }
  // Nearly parallel: sin(theta) is too small to divide by.
  if (dot > 0.9995f) return LerpUnclamped(a, end, t);
  // The flip and the test above keep dot within 0 to 0.9995, so acos needs no clamp.
  const float theta = std::acos(dot);
  const float sinTheta = std::sin(theta);
  const float wa = std::sin((1.0f - t) * theta) / sinTheta;
  const float wb = std::sin(t * theta) / sinTheta;
  return Normalize(
      {wa * a.x + wb * end.x, wa * a.y + wb * end.y, wa * a.z + wb * end.z, wa * a.w + wb * end.w});
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  // Needed for direct calls; SlerpUnclamped passes an end that is already flipped.
  const Quaternion end = Dot(a, b) < 0.0f ? Negated(b) : b;
  return Normalize({a.x + (end.x - a.x) * t, a.y + (end.y - a.y) * t, a.z + (end.z - a.z) * t,
                    a.w + (end.w - a.w) * t});
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to,
                                     float maxDegreesDelta) {
  const float angle = Angle(from, to);
  // Angle returns exactly 0 for nearly equal rotations, so this test also prevents a division by
  // zero below.
  if (angle == 0.0f || maxDegreesDelta >= angle) return to;
  return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  // The absolute value makes q and -q zero degrees apart.
  const float dot = std::min(std::fabs(Dot(a, b)), 1.0f);
  return dot > 1.0f - kDotEpsilon ? 0.0f : 2.0f * std::acos(dot) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
  const float sqr = Dot(q, q);
  if (sqr == 0.0f) return identity();
  // Dividing by the squared length makes this a true inverse for non-unit input too.
  return {-q.x / sqr, -q.y / sqr, -q.z / sqr, q.w / sqr};
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
  const float length = std::sqrt(Dot(q, q));
  if (length < 1e-20f) return identity();
  return {q.x / length, q.y / length, q.z / length, q.w / length};
}

}  // namespace engine
