// Culling: what a camera's frustum and the draw distance drop must be out of sight.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/math/Quaternion.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Frustum.h"
#include "engine/rendering/RenderingModule.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

struct View {
  TestWorld w;
  Camera* camera = nullptr;
  Matrix4x4 viewProj;

  View() {
    RenderingOptions options;
    options.width = 1280;
    options.height = 720;
    InstallRendering(*w, options);
    camera = &w->CreateGameObject("Camera").AddComponent<Camera>();
    camera->fieldOfView = 60;
    camera->nearClipPlane = 0.3f;
    camera->farClipPlane = 100;
    viewProj = camera->projectionMatrix() * camera->worldToCameraMatrix();
  }

  // Whether the point shows: inside the clip volume and within the draw distance.
  bool Shows(const Vector3& p, float drawDistance) const {
    const Vector4 c = viewProj * Vector4{p.x, p.y, p.z, 1};
    return c.w > 0 && std::abs(c.x) <= c.w && std::abs(c.y) <= c.w && std::abs(c.z) <= c.w &&
           p.magnitude() <= drawDistance;
  }
};

Matrix4x4 Place(const Vector3& position, const Vector3& euler = {},
                const Vector3& scale = {1, 1, 1}) {
  return Matrix4x4::TRS(position, Quaternion::Euler(euler), scale);
}

}  // namespace

TEST(Frustum, DropsOnlyWhatIsOutOfSight) {
  View view;
  const Frustum frustum(view.viewProj, Vector3::zero(), 80);
  const Bounds unit{{0, 0, 0}, {0.5f, 0.5f, 0.5f}};
  // At 10 m the view's left edge is at x = -10.26 (a 60 degree height at 16:9).
  const struct {
    const char* what;
    Matrix4x4 model;
    Bounds bounds;
    bool seen;
  } cases[] = {
      {"ahead", Place({0, 0, 10}), unit, true},
      {"behind", Place({0, 0, -10}), unit, false},
      {"above the top edge", Place({0, 12, 10}), unit, false},
      {"across the left edge", Place({-11, 0, 10}), {{0, 0, 0}, {1, 1, 1}}, true},
      {"just left of the left edge", Place({-13, 0, 10}), {{0, 0, 0}, {1, 1, 1}}, false},
      {"across the draw distance", Place({0, 0, 80}), {{0, 0, 0}, {1, 1, 1}}, true},
      {"beyond the draw distance", Place({0, 0, 85}), unit, false},
      {"beyond the far plane", Place({0, 0, 150}), unit, false},
      {"around the eye", Place({0, 0, 0}), {{0, 0, 0}, {5, 5, 5}}, true},
      // A beam along its own x, 15 m off its origin: turned a quarter about y it runs along the
      // view from 5 to 25 m; read without its turn it would lie far off to the right.
      {"turned into view", Place({0, 0, 30}, {0, 90, 0}), {{15, 0, 0}, {10, 0.1f, 0.1f}}, true},
      {"scaled into view", Place({-14, 0, 10}, {}, {10, 1, 1}), unit, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(frustum.Sees(c.model, c.bounds), c.seen) << c.what;
  // Without a draw distance only the far plane limits.
  EXPECT_TRUE(Frustum(view.viewProj, Vector3::zero(), 0).Sees(Place({0, 0, 85}), unit));
}

TEST(Frustum, NeverDropsABoxWithAPointInView) {
  View view;
  constexpr float kDrawDistance = 60;
  const Frustum frustum(view.viewProj, Vector3::zero(), kDrawDistance);
  std::mt19937 random(5);
  std::uniform_real_distribution<float> across(-70, 70), along(-20, 110), size(0.05f, 12),
      angle(0, 360);
  int seen = 0, dropped = 0;
  for (int i = 0; i < 4000; ++i) {
    const Matrix4x4 model =
        Place({across(random), across(random) * 0.3f, along(random)},
              {angle(random), angle(random), angle(random)}, {size(random), size(random), 1});
    const Bounds bounds{{0, 0, 0}, {size(random), size(random), size(random)}};
    // Corners, face centres and the centre of the box as placed.
    bool shows = false;
    for (int x = -1; x <= 1; ++x)
      for (int y = -1; y <= 1; ++y)
        for (int z = -1; z <= 1; ++z)
          shows |= view.Shows(model.MultiplyPoint3x4(
                                  Vector3::Scale(bounds.extents, {float(x), float(y), float(z)})),
                              kDrawDistance);
    const bool sees = frustum.Sees(model, bounds);
    EXPECT_TRUE(sees || !shows) << "box " << i << " shows but was dropped";
    (sees ? seen : dropped)++;
  }
  // The table is not all one way: culling does drop the boxes far out of view.
  EXPECT_GT(dropped, 500);
  EXPECT_GT(seen, 500);
}
