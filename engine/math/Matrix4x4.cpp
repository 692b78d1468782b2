/*
 * Builds transforms and projections, and reads rotation and scale back out of them. Most builders
 * start from the default identity and write only the entries that differ. TRS extends Rotate, and
 * LookAt extends TRS. Matrix products, determinants and inverses are handed to glm by copying the
 * sixteen floats both ways.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

glm::mat4 ToGlm(const Matrix4x4& a) {
  // glm is column-major too, so the floats are copied in order with no transpose.
  return glm::make_mat4(a.m);
}

Matrix4x4 FromGlm(const glm::mat4& g) {
  Matrix4x4 r;
  const float* p = glm::value_ptr(g);
  for (int i = 0; i < 16; ++i)
    r.m[i] = p[i];
  return r;
}

}  // namespace

void Matrix4x4::SetColumn(int c, const Vector4& v) {
  for (int r = 0; r < 4; ++r)
    (*this)(r, c) = v[r];
}

void Matrix4x4::SetRow(int r, const Vector4& v) {
  for (int c = 0; c < 4; ++c)
    (*this)(r, c) = v[c];
}

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation,
                         const Vector3& scale) {
  Matrix4x4 r = Rotate(rotation);
  // Scaling the columns equals multiplying by a scale matrix on the right, without the full
  // product: scale.x = 2 doubles column 0, where the x axis lands.
  for (int row = 0; row < 3; ++row) {
    r(row, 0) *= scale.x;
    r(row, 1) *= scale.y;
    r(row, 2) *= scale.z;
  }
  r(0, 3) = position.x;
  r(1, 3) = position.y;
  r(2, 3) = position.z;
  return r;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& v) {
  Matrix4x4 r;
  r(0, 3) = v.x;
  r(1, 3) = v.y;
  r(2, 3) = v.z;
  return r;
}

// Expects a unit quaternion; another length would mix scale into the result. A 90 degree turn
// about y has y = w = 0.7071, so r(0, 2) is 1 and r(2, 0) is -1: the z axis lands on +x.
Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
  const float x = q.x, y = q.y, z = q.z, w = q.w;
  Matrix4x4 r;
  r(0, 0) = 1.0f - 2.0f * (y * y + z * z);
  r(0, 1) = 2.0f * (x * y - w * z);
  r(0, 2) = 2.0f * (x * z + w * y);
  r(1, 0) = 2.0f * (x * y + w * z);
  r(1, 1) = 1.0f - 2.0f * (x * x + z * z);
  r(1, 2) = 2.0f * (y * z - w * x);
  r(2, 0) = 2.0f * (x * z - w * y);
  r(2, 1) = 2.0f * (y * z + w * x);
  r(2, 2) = 1.0f - 2.0f * (x * x + y * y);
  return r;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& v) {
  Matrix4x4 r;
  r(0, 0) = v.x;
  r(1, 1) = v.y;
  r(2, 2) = v.z;
  return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float nearPlane, float farPlane) {
  // The cotangent of half the angle: 90 degrees gives 1, so at depth 1 a height of 1 reaches the
  // top edge.
  const float f = 1.0f / std::tan(fovDegrees * Mathf::Deg2Rad * 0.5f);
  const float depth = farPlane - nearPlane;
  // Starts from zero because the identity's 1 at (3, 3) would be added to clip w.
  Matrix4x4 r = zero();
  r(0, 0) = f / aspect;
  r(1, 1) = f;
  // With near 1 and far 3 this row is 2z - 3: depth 1 gives -1 / 1 = -1, and depth 3 gives 3 / 3 =
  // 1.
  r(2, 2) = (farPlane + nearPlane) / depth;
  r(2, 3) = -2.0f * farPlane * nearPlane / depth;
  r(3, 2) = 1.0f;
  return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float nearPlane,
                           float farPlane) {
  Matrix4x4 r;
  r(0, 0) = 2.0f / (right - left);
  r(1, 1) = 2.0f / (top - bottom);
  r(2, 2) = 2.0f / (farPlane - nearPlane);
  // Centres the range on 0: with left 0 and right 800, x = 200 maps to 0.5 - 1 = -0.5. Opposite
  // sides must differ, since their difference is the divisor.
  r(0, 3) = -(right + left) / (right - left);
  r(1, 3) = -(top + bottom) / (top - bottom);
  r(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
  return r;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
  return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one());
}

Matrix4x4 Matrix4x4::inverse() const {
  const glm::mat4 g = ToGlm(*this);
  const float det = glm::determinant(g);
  // Only an exact zero counts as singular, so a nearly singular matrix is still inverted; the
  // second test catches NaN and overflow.
  if (det == 0.0f || !std::isfinite(det)) return zero();
  return FromGlm(glm::inverse(g));
}

Matrix4x4 Matrix4x4::transpose() const {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row)
    for (int c = 0; c < 4; ++c)
      r(row, c) = (*this)(c, row);
  return r;
}

float Matrix4x4::determinant() const {
  return glm::determinant(ToGlm(*this));
}

Quaternion Matrix4x4::rotation() const {
  const Vector3 x = GetColumn(0).xyz().normalized();
  const Vector3 z = GetColumn(2).xyz();
  // Up is rebuilt from z and x and column 1 is never read, so a mirrored y axis does not show in
  // the result.
  return Quaternion::LookRotation(z, Vector3::Cross(z, x));
}

Vector3 Matrix4x4::lossyScale() const {
  // Lengths carry no sign, so a scale of -2 reads back as 2.
  return {GetColumn(0).xyz().magnitude(), GetColumn(1).xyz().magnitude(),
          GetColumn(2).xyz().magnitude()};
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
  const Vector4 r = *this * Vector4::Point(p);
  // After Perspective, w is the view depth, so the depth of the point must not be 0.
  return r.xyz() / r.w;
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
  return (*this * Vector4::Direction(v)).xyz();
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  return FromGlm(ToGlm(a) * ToGlm(b));
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
  for (int c = 0; c < 4; ++c)
    if (!(a.GetColumn(c) == b.GetColumn(c))) return false;
  return true;
}

}  // namespace engine
