#include <gtest/gtest.h>

#include "UiScene.h"
#include "engine/ui/FixedJoystick.h"

using namespace engine;

namespace {

// A stick of radius 100 centred at (200, 200), its handle a child at the centre.
struct StickScene : UiScene {
  UiImage& background = Image("Joystick", {100, 100}, {200, 200});
  RectTransform& handle = Rect("Handle", {0, 0}, {40, 40}, &background);
  FixedJoystick& stick = background.gameObject().AddComponent<FixedJoystick>();

  StickScene() {
    handle.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    handle.SetPivot({0.5f, 0.5f});
    handle.SetAnchoredPosition({0, 0});
    stick.SetHandle(&handle);
  }
};

TEST(UiJoystick, DirectionFollowsTheFingerAndIsExactlyZeroWhenReleased) {
  StickScene s;
  EXPECT_EQ(s.stick.Direction().x, 0.0f);
  s.events->InjectPointer(3, {250, 200}, true);
  EXPECT_FLOAT_EQ(s.stick.Horizontal(), 0.5f);
  EXPECT_FLOAT_EQ(s.stick.Vertical(), 0);
  EXPECT_EQ(s.handle.anchoredPosition(), (Vector2{50, 0}));

  // Far outside the stick (the finger keeps it): cut to length 1.
  s.events->InjectPointer(3, {200, 900}, true);
  EXPECT_FLOAT_EQ(s.stick.Vertical(), 1);
  EXPECT_FLOAT_EQ(s.stick.Horizontal(), 0);
  s.events->InjectPointer(3, {600, 600}, true);
  EXPECT_NEAR(s.stick.Direction().magnitude(), 1, 1e-5);

  // Another finger on the stick does not take it over.
  s.events->InjectPointer(4, {150, 200}, true);
  EXPECT_GT(s.stick.Horizontal(), 0);
  s.events->InjectPointer(4, {150, 200}, false);
  EXPECT_GT(s.stick.Horizontal(), 0);

  s.events->InjectPointer(3, {600, 600}, false);
  EXPECT_EQ(s.stick.Direction().x, 0.0f);
  EXPECT_EQ(s.stick.Direction().y, 0.0f);
  EXPECT_EQ(s.handle.anchoredPosition(), Vector2::zero());
  EXPECT_FALSE(s.stick.isHeld());
}

TEST(UiJoystick, DeadZoneAxisOptionsAndDisabling) {
  StickScene s;
  s.stick.SetDeadZone(0.2f);
  s.events->InjectPointer(0, {210, 210}, true);  // 0.14 from the centre
  EXPECT_EQ(s.stick.Direction().x, 0.0f);
  EXPECT_EQ(s.stick.Direction().y, 0.0f);
  s.events->InjectPointer(0, {260, 280}, true);
  EXPECT_FLOAT_EQ(s.stick.Horizontal(), 0.6f);
  s.stick.SetAxisOptions(Joystick::AxisOptions::Vertical);
  s.events->InjectPointer(0, {261, 280}, true);
  EXPECT_EQ(s.stick.Horizontal(), 0.0f);
  EXPECT_FLOAT_EQ(s.stick.Vertical(), 0.8f);
  // Hiding the stick while held lets go of it.
  s.background.gameObject().SetActive(false);
  EXPECT_EQ(s.stick.Vertical(), 0.0f);
}

}  // namespace
