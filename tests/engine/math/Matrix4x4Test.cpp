/*
 * Checks matrices by what they do to points: composing and taking apart translation, rotation and
 * scale, inverting, projecting and aiming. Expected points are worked out from simple geometry and
 * compared with a tolerance through the helpers in `Near.h`. Together the cases fix the
 * conventions that callers depend on: column-major storage, a view space that looks along +z, and
 * clip depth from -1 to 1.
 */
#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.h"
#include "tests/engine/math/Near.h"

namespace engine {
namespace {

TEST(Matrix4x4, TRSAppliesScaleThenRotationThenTranslation) {
  const Vector3 position{1, 2, 3};
  const Quaternion rotation = Quaternion::Euler(0, 90, 0);
  const Matrix4x4 trs = Matrix4x4::TRS(position, rotation, {2, 2, 2});
  // Forward is doubled, turned to the right by the yaw of 90 and then moved: (1, 2, 3) + (2, 0, 0)
  // = (3, 2, 3). `MultiplyVector` leaves out the move and gives (2, 0, 0).
  EXPECT_TRUE(Near(trs.MultiplyPoint3x4(Vector3::forward()), position + Vector3::right() * 2));
  EXPECT_TRUE(Near(trs.MultiplyPoint(Vector3::forward()), position + Vector3::right() * 2));
  EXPECT_TRUE(Near(trs.MultiplyVector(Vector3::forward()), Vector3::right() * 2));
  // The rightmost factor acts first, so scale stands last in the product.
  EXPECT_TRUE(trs == Matrix4x4::Translate(position) * Matrix4x4::Rotate(rotation) *
                         Matrix4x4::Scale({2, 2, 2}));
  // Column-major storage: the translation is in m[12..14].
  EXPECT_EQ(trs.m[12], 1.0f);
  EXPECT_EQ(trs.m[14], 3.0f);

  // A tilt on three axes with uneven scale: the scale has to be divided out of the columns before
  // a clean rotation can be read back.
  const Quaternion tilted = Quaternion::Euler(20, 30, 40);
  const Matrix4x4 m = Matrix4x4::TRS(position, tilted, {1, 2, 3});
  EXPECT_TRUE(SameRotation(m.rotation(), tilted));
  EXPECT_TRUE(Near(m.lossyScale(), {1, 2, 3}));
}

TEST(Matrix4x4, InverseAndTranspose) {
  const Matrix4x4 m = Matrix4x4::TRS({4, -5, 6}, Quaternion::Euler(10, 70, -30), {0.5f, 2, 3});
  EXPECT_TRUE(m.inverse() * m == Matrix4x4::identity());
  const Vector3 p{7, 8, 9};
  EXPECT_TRUE(Near(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p));
  // Scaling y by 0 flattens space and can't be undone; the answer is the zero matrix rather than
  // infinities or NaN.
  EXPECT_TRUE(Matrix4x4::Scale({1, 0, 1}).inverse() == Matrix4x4::zero());
  // Indices are row, then column, and transposing swaps them.
  EXPECT_EQ(m.transpose()(1, 3), m(3, 1));
  EXPECT_TRUE(m.transpose().transpose() == m);
  // Rotation and translation leave volume alone, so the determinant is the product of the scales:
  // 0.5 * 2 * 3 = 3.
  EXPECT_NEAR(m.determinant(), 3.0f, 1e-4f);
}

TEST(Matrix4x4, PerspectiveMapsTheFrustumToGlClipSpace) {
  const float fov = 60, aspect = 16.0f / 9.0f, nearPlane = 0.3f, farPlane = 1000;
  const Matrix4x4 p = Matrix4x4::Perspective(fov, aspect, nearPlane, farPlane);
  // Half the visible height at depth 1, tan(30°) or about 0.577; it grows in proportion to depth,
  // and the width is `aspect` times that.
  const float halfHeight = std::tan(fov * 0.5f * Mathf::Deg2Rad);
  // View space looks along +z: depth near..far goes to NDC z -1..+1, clip w is the depth.
  EXPECT_NEAR(p.MultiplyPoint({0, 0, nearPlane}).z, -1.0f, 1e-5f);
  EXPECT_NEAR(p.MultiplyPoint({0, 0, farPlane}).z, 1.0f, 1e-4f);
  // `MultiplyPoint` divides by this w, which is what makes distant things smaller.
  EXPECT_NEAR((p * Vector4{0, 0, 5, 1}).w, 5.0f, 1e-6f);
  EXPECT_LT((p * Vector4{0, 0, -5, 1}).w, 0.0f);  // behind the camera: clipped
  const float depth = 10;
  // The edges of the field of view go to the edges of the screen.
  const Vector3 corner = p.MultiplyPoint({aspect * halfHeight * depth, halfHeight * depth, depth});
  EXPECT_NEAR(corner.x, 1.0f, 1e-5f);
  EXPECT_NEAR(corner.y, 1.0f, 1e-5f);
  // Depth isn't linear after the divide, but its order must hold, or nearer surfaces would lose to
  // farther ones.
  const float z1 = p.MultiplyPoint({0, 0, 1}).z, z2 = p.MultiplyPoint({0, 0, 50}).z;
  EXPECT_LT(-1.0f, z1);
  EXPECT_LT(z1, z2);
  EXPECT_LT(z2, 1.0f);

  // A camera's view matrix is the inverse of its TRS, with no axis flip.
  const Matrix4x4 camera = Matrix4x4::TRS({0, 1, -10}, Quaternion::Euler(0, 0, 0), Vector3::one());
  // The camera stands at (0, 1, -10), so this point is 10 units straight ahead and lands in the
  // middle of the screen.
  const Vector3 ndc = (p * camera.inverse()).MultiplyPoint({0, 1, 0});
  // z is compared with itself, which leaves x and y to be tested here; the next two lines bound z.
  EXPECT_TRUE(Near(ndc, {0, 0, ndc.z}));
  EXPECT_GT(ndc.z, -1.0f);
  EXPECT_LT(ndc.z, 1.0f);
}

TEST(Matrix4x4, OrthoMapsTheBoxToGlClipSpace) {
  const Matrix4x4 o = Matrix4x4::Ortho(-2, 2, -1, 1, 0.1f, 100);
  EXPECT_TRUE(Near(o.MultiplyPoint({2, 1, 0.1f}), {1, 1, -1}));
  EXPECT_TRUE(Near(o.MultiplyPoint({-2, -1, 100}), {-1, -1, 1}));
  // w stays 1 whatever the depth, so there is no shrinking with distance.
  EXPECT_EQ((o * Vector4{1, 1, 5, 1}).w, 1.0f);
}

TEST(Matrix4x4, LookAtFacesTheTarget) {
  const Vector3 from{1, 2, 3}, to{4, 2, 7};
  const Matrix4x4 m = Matrix4x4::LookAt(from, to, Vector3::up());
  // From (1, 2, 3) to (4, 2, 7) is (3, 0, 4), of length 5, so 5 units forward lands on the target.
  EXPECT_TRUE(Near(m.MultiplyPoint3x4(Vector3::forward() * 5), to));
  EXPECT_TRUE(Near(m.inverse().MultiplyPoint3x4(to), {0, 0, 5}));
}

}  // namespace
}  // namespace engine
