/*
 * Checks a camera's mapping between world and screen, and which camera counts as the main one.
 * Points set out in camera space go to the world, then to the screen, and come back both as a
 * point and as a ray, for perspective and orthographic views and for a viewport that fills only
 * part of the screen. The screen size comes from the options given to InstallRendering, so the
 * expected pixels follow from 640 by 360.
 */
#include <gtest/gtest.h>

#include "engine/rendering/Camera.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/RenderingModule.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

struct ViewCase {
  const char* name;
  bool orthographic;
  // A corner in x and y and a size in z and w, as fractions of the screen: {0.5, 0.25, 0.5, 0.5}
  // of 640 by 360 is 320 pixels wide with its middle at (480, 180).
  Vector4 rect;
  Vector3 position;
  Vector3 euler;
};

}  // namespace

TEST(Camera, ScreenPointsAndRaysRoundTrip) {
  TestWorld w;
  RenderingOptions options;
  options.width = 640;
  options.height = 360;
  InstallRendering(*w, options);
  const ViewCase cases[] = {
      {"perspective", false, {0, 0, 1, 1}, {0, 2, -10}, {10, 20, 0}},
      {"orthographic from above", true, {0, 0, 1, 1}, {5, 50, 5}, {90, 0, 0}},
      {"perspective in a corner viewport",
       false,
       {0.5f, 0.25f, 0.5f, 0.5f},
       {1, 1, 1},
       {0, 200, 0}},
  };
  // Points in the camera's own space, all in front of it, so that every one makes the trip.
  const Vector3 offsets[] = {{0, 0, 5}, {1.5f, 1, 4}, {-2, 0.5f, 8}, {3, -1, 12}};
  for (const auto& c : cases) {
    GameObject& object = w->CreateGameObject(c.name);
    object.transform().SetPosition(c.position);
    object.transform().SetEulerAngles(c.euler);
    auto& camera = object.AddComponent<Camera>();
    camera.orthographic = c.orthographic;
    camera.rect = c.rect;
    EXPECT_EQ(camera.pixelWidth(), static_cast<int>(640 * c.rect.z)) << c.name;
    for (const Vector3& offset : offsets) {
      SCOPED_TRACE(testing::Message() << c.name << ", " << offset.x << " " << offset.y << " "
                                      << offset.z << " in front");
      const Vector3 p = object.transform().TransformPoint(offset);
      const Vector3 screen = camera.WorldToScreenPoint(p);
      // For the offset (3, -1, 12) this is 12, not the 12.41 straight from the eye.
      EXPECT_NEAR(screen.z, offset.z, 1e-3f) << "the depth is the distance along the view";
      const Vector3 back = camera.ScreenToWorldPoint(screen);
      EXPECT_LT(Vector3::Distance(back, p), 1e-3f);
      // The ray through the point's pixel passes through the point.
      const Ray ray = camera.ScreenPointToRay(screen);
      const Vector3 toPoint = p - ray.origin();
      // The dot product is the distance to the point nearest p only if the ray's direction has
      // unit length; a ray pointing backwards would make it negative.
      const float along = Vector3::Dot(toPoint, ray.direction());
      EXPECT_GT(along, 0);
      EXPECT_LT(Vector3::Distance(ray.GetPoint(along), p), 1e-3f);
    }
    // Straight ahead is the middle of the camera's own viewport.
    const Vector3 ahead = camera.WorldToScreenPoint(object.transform().TransformPoint({0, 0, 5}));
    EXPECT_NEAR(ahead.x, 640 * (c.rect.x + c.rect.z / 2), 1e-2f) << c.name;
    EXPECT_NEAR(ahead.y, 360 * (c.rect.y + c.rect.w / 2), 1e-2f) << c.name;
  }
  // A point straight ahead lands in the middle of the viewport, at its distance.
  GameObject& object = w->CreateGameObject("Plain");
  auto& camera = object.AddComponent<Camera>();
  // The object was never moved or turned, so these world coordinates are the camera's own too.
  const Vector3 centre = camera.WorldToScreenPoint({0, 0, 7});
  EXPECT_NEAR(centre.x, 320, 1e-3f);
  EXPECT_NEAR(centre.y, 180, 1e-3f);
  EXPECT_NEAR(centre.z, 7, 1e-4f);
}

TEST(Camera, MainCameraIsTheEnabledOneTaggedSo) {
  TestWorld w;
  Renderer& renderer = InstallRendering(*w, {});
  EXPECT_FALSE(renderer.drawing());
  GameObject& other = w->CreateGameObject("Other");
  other.AddComponent<Camera>();
  EXPECT_EQ(Camera::main(*w), nullptr);
  GameObject& main = w->CreateGameObject("Main");
  main.SetTag("MainCamera");
  auto& camera = main.AddComponent<Camera>();
  EXPECT_EQ(Camera::main(*w), &camera);
  camera.SetEnabled(false);
  // The untagged camera is still enabled here, yet it does not stand in.
  EXPECT_EQ(Camera::main(*w), nullptr);
}
