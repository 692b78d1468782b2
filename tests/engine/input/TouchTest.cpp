#include "InputFixture.h"

using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;

namespace {

class TouchTest : public InputTest {
 protected:
  explicit TouchTest(engine::InputOptions options = {}) : InputTest(options) {
    w->screen() = {1000, 500, 96};
  }
  const Touch& At(std::size_t i) const { return system.activeTouches()[i]; }
};

TEST_F(TouchTest, FingersHaveIdsPhasesAndDeltas) {
  // SDL's finger positions are 0..1 from the top left; touches are pixels from the bottom left.
  Finger(SDL_FINGERDOWN, 77, 0.1f, 0.2f);
  Frame();
  ASSERT_EQ(system.touchCount(), 1);
  EXPECT_EQ(At(0).touchId, 0);
  EXPECT_EQ(At(0).phase, TouchPhase::Began);
  EXPECT_FLOAT_EQ(At(0).position.x, 100);
  EXPECT_FLOAT_EQ(At(0).position.y, 400);

  Finger(SDL_FINGERDOWN, 12, 0.5f, 0.5f);
  Finger(SDL_FINGERMOTION, 77, 0.2f, 0.2f);
  Finger(SDL_FINGERMOTION, 77, 0.3f, 0.2f);
  Frame();
  ASSERT_EQ(system.touchCount(), 2);
  EXPECT_EQ(At(0).phase, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(At(0).delta.x, 200) << "movements within a frame add up";
  EXPECT_EQ(At(1).touchId, 1);
  EXPECT_EQ(At(1).phase, TouchPhase::Began);

  Frame();
  EXPECT_EQ(At(0).phase, TouchPhase::Stationary);
  EXPECT_FLOAT_EQ(At(0).delta.x, 0);

  // The lifted finger is listed once more as ended, then gone; its id is free again.
  Finger(SDL_FINGERUP, 77, 0.3f, 0.2f);
  Frame();
  ASSERT_EQ(system.touchCount(), 2);
  EXPECT_EQ(At(0).phase, TouchPhase::Ended);
  Frame();
  ASSERT_EQ(system.touchCount(), 1);
  EXPECT_EQ(At(0).touchId, 1);
  Finger(SDL_FINGERDOWN, 5, 0.9f, 0.9f);
  Frame();
  ASSERT_EQ(system.touchCount(), 2);
  EXPECT_EQ(At(1).touchId, 0);
}

TEST_F(TouchTest, StrayFingerEventsAreIgnored) {
  Finger(SDL_FINGERMOTION, 3, 0.5f, 0.5f);  // never went down
  Finger(SDL_FINGERUP, 3, 0.5f, 0.5f);
  Finger(SDL_FINGERDOWN, 4, 0.5f, 0.5f);
  Finger(SDL_FINGERDOWN, 4, 0.6f, 0.5f);  // a repeated down is the same finger
  Frame();
  EXPECT_EQ(system.touchCount(), 1);
}

TEST_F(TouchTest, FocusLossCancelsTouches) {
  Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
  Frame();
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Push(e);
  Frame();
  ASSERT_EQ(system.touchCount(), 1);
  EXPECT_EQ(At(0).phase, TouchPhase::Canceled);
  Frame();
  EXPECT_EQ(system.touchCount(), 0);
}

TEST_F(TouchTest, PointerFrameCarriesTouchesAndMouse) {
  std::vector<std::size_t> seen;
  bool mouse = false;
  system.pointers.Add([&](const engine::PointerFrame& p) {
    seen.push_back(p.touches.size());
    mouse = p.mousePresent && p.mouseButtons[0];
  });
  Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
  MouseButton(SDL_BUTTON_LEFT, true, 10, 10);
  Frame();
  EXPECT_EQ(seen, std::vector<std::size_t>{1});
  EXPECT_TRUE(mouse);
}

// A tap or a click shorter than a frame still lands: held in its frame, let go in the next, for
// the interface reads pointers once a frame.
TEST_F(TouchTest, ATapOrClickWithinOneFrameShowsForThatFrameAndEndsInTheNext) {
  std::vector<std::pair<int, bool>> frames;  // (touches, the mouse's left button)
  system.pointers.Add([&](const engine::PointerFrame& p) {
    frames.emplace_back(static_cast<int>(p.touches.size()), p.mouseButtons[0]);
  });
  Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f);
  Finger(SDL_FINGERUP, 3, 0.5f, 0.5f);
  MouseButton(SDL_BUTTON_LEFT, true, 10, 10);
  MouseButton(SDL_BUTTON_LEFT, false, 10, 10);
  Frame();
  ASSERT_EQ(system.touchCount(), 1);
  EXPECT_EQ(At(0).phase, TouchPhase::Began);
  Frame();
  ASSERT_EQ(system.touchCount(), 1);
  EXPECT_EQ(At(0).phase, TouchPhase::Ended);
  Frame();
  EXPECT_EQ(system.touchCount(), 0);
  EXPECT_EQ(frames, (std::vector<std::pair<int, bool>>{{1, true}, {1, false}, {0, false}}));
  // The Fire1 action still heard both: press and release report as they come.
  EXPECT_FALSE(player->FindAction("Fire1")->isPressed());
}

class MouseAsTouchTest : public TouchTest {
 protected:
  MouseAsTouchTest() : TouchTest({.devices = true, .mouseAsTouch = true}) {}
};

TEST_F(MouseAsTouchTest, LeftButtonDragIsAFinger) {
  auto& fire = Record("Fire1");
  MouseButton(SDL_BUTTON_LEFT, true, 100, 100);
  Frame();
  ASSERT_EQ(system.touchCount(), 1);
  EXPECT_EQ(At(0).phase, TouchPhase::Began);
  EXPECT_FLOAT_EQ(At(0).position.y, 400);

  MouseMove(10, 0, 110, 100, SDL_BUTTON_LMASK);
  Frame();
  EXPECT_EQ(At(0).phase, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(At(0).delta.x, 10);

  MouseButton(SDL_BUTTON_LEFT, false, 110, 100);
  Frame();
  EXPECT_EQ(At(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(fire.empty()) << "the mouse is a finger, not a mouse";

  MouseMove(5, 0, 115, 100);  // hovering is no touch
  Frame();
  EXPECT_EQ(system.touchCount(), 0);
}

}  // namespace
