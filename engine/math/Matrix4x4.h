#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// A 4x4 matrix acting on column vectors (M * v), stored column-major: m[column * 4 + row],
// ready for glUniformMatrix4fv without transposing. A * B applies B first.
//
// Clip convention (GL): view space is left-handed like the world, x right, y up, and the
// camera looks along +z, so a view matrix is just the inverse of the camera's TRS (no flip).
// Perspective and Ortho map view depth near..far to NDC z -1..+1, x and y to -1..+1, and
// Perspective puts the view depth in clip w (w = z).
struct Matrix4x4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static constexpr Matrix4x4 identity() { return {}; }
  static constexpr Matrix4x4 zero() { return {{}}; }

  constexpr float operator()(int row, int column) const { return m[column * 4 + row]; }
  constexpr float& operator()(int row, int column) { return m[column * 4 + row]; }
  constexpr Vector4 GetColumn(int c) const {
    return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2], m[c * 4 + 3]};
  }
  constexpr Vector4 GetRow(int r) const { return {m[r], m[4 + r], m[8 + r], m[12 + r]}; }
  void SetColumn(int c, const Vector4& v);
  void SetRow(int r, const Vector4& v);

  // Scale first, then rotation, then translation.
  static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
  static Matrix4x4 Translate(const Vector3& v);
  static Matrix4x4 Rotate(const Quaternion& q);
  static Matrix4x4 Scale(const Vector3& v);
  // Vertical field of view in degrees; aspect is width / height.
  static Matrix4x4 Perspective(float fovDegrees, float aspect, float nearPlane, float farPlane);
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float nearPlane,
                         float farPlane);
  // The object-to-world matrix of something at `from` facing `to`; its inverse is a view matrix.
  static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up);

  // The zero matrix when this one is singular.
  Matrix4x4 inverse() const;
  Matrix4x4 transpose() const;
  float determinant() const;
  // The rotation of the upper 3x3 part (assumes no shear).
  Quaternion rotation() const;
  // The lengths of the first three columns.
  Vector3 lossyScale() const;

  // With the projective divide by w.
  Vector3 MultiplyPoint(const Vector3& p) const;
  // Affine: ignores the bottom row. Inline, with the full product's sums: transforms call it
  // for every position they are asked.
  constexpr Vector3 MultiplyPoint3x4(const Vector3& p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
            m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
  }
  // Rotation and scale only.
  Vector3 MultiplyVector(const Vector3& v) const;
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
constexpr Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
  const auto row = [&](int r) {
    return a(r, 0) * v.x + a(r, 1) * v.y + a(r, 2) * v.z + a(r, 3) * v.w;
  };
  return {row(0), row(1), row(2), row(3)};
}
// Approximate, column by column.
bool operator==(const Matrix4x4& a, const Matrix4x4& b);

}  // namespace engine
