/*
 * Drives buttons, toggles and sliders with injected pointer events and checks the values, colours
 * and callbacks that result. Each test lays out rectangles in a UI scene, adds a control, then
 * presses, moves and releases at chosen points, so the outcome depends on hit testing as well as
 * on the control. Listeners record what is raised, which shows missing and surplus notifications
 * alike. A pointer keeps its id from press to release, and that is how several fingers are told
 * apart.
 */
#include <gtest/gtest.h>

#include "UiScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using namespace engine;

namespace {

TEST(UiButton, ClicksOnlyWhenPressedAndReleasedOverIt) {
  struct Case {
    const char* what;
    Vector2 down, up;
    bool interactable, groupInteractable;
    int clicks;
  };
  // The button covers 0 to 100 on both axes, so {500, 500} is well outside it.
  const Case cases[] = {
      {"down and up over it", {50, 50}, {60, 40}, true, true, 1},
      {"up elsewhere", {50, 50}, {500, 500}, true, true, 0},
      {"down elsewhere, up over it", {500, 500}, {50, 50}, true, true, 0},
      {"not interactable", {50, 50}, {50, 50}, false, true, 0},
      {"group not interactable", {50, 50}, {50, 50}, true, false, 0},
  };
  for (const Case& c : cases) {
    UiScene s;
    auto& image = s.Image("Button", {0, 0}, {100, 100});
    auto& button = image.gameObject().AddComponent<Button>();
    button.SetInteractable(c.interactable);
    // The group sits on the canvas, above the button, so this tests that a parent can switch off a
    // button that is itself interactable.
    auto& group = s.canvas->gameObject().AddComponent<CanvasGroup>();
    group.SetInteractable(c.groupInteractable);
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });
    s.Tap(c.down, c.up);
    EXPECT_EQ(clicks, c.clicks) << c.what;
  }
}

TEST(UiButton, PressTintsAndAnotherFingerDoesNotDisturb) {
  UiScene s;
  auto& image = s.Image("Button", {0, 0}, {100, 100});
  auto& button = image.gameObject().AddComponent<Button>();
  int clicks = 0;
  button.onClick.Add([&] { ++clicks; });
  ColorBlock colors;
  colors.pressedColor = Color::red();
  button.SetColors(colors);

  s.events->InjectPointer(0, {10, 10}, true);
  EXPECT_EQ(image.tint(), Color::red());
  // A second finger comes and goes elsewhere while the first holds the button.
  s.events->InjectPointer(1, {400, 400}, true);
  s.events->InjectPointer(1, {400, 400}, false);
  // The release is 10 units from the press on each axis but still over the button, so it counts as
  // a click.
  s.events->InjectPointer(0, {20, 20}, false);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(image.tint(), Color::white());

  // The tint must change with the setter itself, without a pointer event or a frame.
  button.SetInteractable(false);
  EXPECT_EQ(image.tint(), colors.disabledColor);
}

TEST(UiButton, FrontObjectWithoutHandlerShieldsTheButtonBehind) {
  UiScene s;
  // The cover is created second and so lies in front, over the part from 0 to 50. The point {10,
  // 10} is under both, {70, 70} only under the button.
  auto& button = s.Image("Button", {0, 0}, {100, 100}).gameObject().AddComponent<Button>();
  auto& cover = s.Image("Cover", {0, 0}, {50, 50});
  int clicks = 0;
  button.onClick.Add([&] { ++clicks; });
  s.Tap({10, 10}, {10, 10});
  EXPECT_EQ(clicks, 0);
  s.Tap({70, 70}, {70, 70});
  EXPECT_EQ(clicks, 1);
  // A child of the button hands the click up to it.
  cover.transform().SetParent(&button.transform());
  s.Tap({10, 10}, {10, 10});
  EXPECT_EQ(clicks, 2);
}

TEST(UiToggle, ClickFlipsAndGroupsAreExclusive) {
  UiScene s;
  auto& groupObject = s.Rect("Group", {0, 0}, {300, 100});
  auto& group = groupObject.gameObject().AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<UiImage*> checks;
  for (int i = 0; i < 3; ++i) {
    // The toggles stand side by side, 100 units wide, so a tap at x 150 hits the second and one at
    // x 50 the first.
    auto& image = s.Image("Toggle" + std::to_string(i), {i * 100.0f, 0}, {100, 100}, &groupObject);
    auto& check = s.Image("Check", {0, 0}, {10, 10}, &image);
    auto& toggle = image.gameObject().AddComponent<Toggle>();
    toggle.SetGraphic(&check);
    toggle.SetIsOn(i == 0);
    toggle.SetGroup(&group);
    toggles.push_back(&toggle);
    checks.push_back(&check);
  }
  // Listening starts after the setup, so the changes made while building the group are not
  // recorded.
  std::vector<bool> heard;
  toggles[0]->onValueChanged.Add([&](bool on) { heard.push_back(on); });

  s.Tap({150, 50}, {150, 50});
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_TRUE(toggles[1]->isOn());
  EXPECT_FALSE(checks[0]->enabled());
  EXPECT_TRUE(checks[1]->enabled());
  // The first toggle was never tapped: it hears a single false because the group turned it off in
  // favour of the second.
  EXPECT_EQ(heard, std::vector<bool>{false});

  // The one that is on stays on unless the group allows switching off.
  s.Tap({150, 50}, {150, 50});
  EXPECT_TRUE(toggles[1]->isOn());
  group.SetAllowSwitchOff(true);
  s.Tap({150, 50}, {150, 50});
  EXPECT_FALSE(group.AnyTogglesOn());

  // Without a group a click flips it both ways; the quiet setter raises nothing.
  toggles[0]->SetGroup(nullptr);
  s.Tap({50, 50}, {50, 50});
  s.Tap({50, 50}, {50, 50});
  toggles[0]->SetIsOnWithoutNotify(true);
  // The first false is from the group, then the two taps give true and false. The quiet setter
  // adds no entry although the toggle ends up on.
  EXPECT_EQ(heard, (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(toggles[0]->isOn());
}

// The listener captures this scene, so every value the slider raises ends up in heard, in order.
struct SliderScene : UiScene {
  Slider* slider = nullptr;
  RectTransform* fill = nullptr;
  std::vector<float> heard;

  SliderScene() {
    // A 200-unit track at x 100..300 with a fill that stretches along it.
    auto& track = Image("Slider", {100, 0}, {200, 20});
    fill = &Rect("Fill", {0, 0}, {0, 0}, &track);
    // With no size of its own the fill is shaped by its anchors alone, which is why the tests read
    // the anchors.
    fill->SetSizeDelta({0, 0});
    slider = &track.gameObject().AddComponent<Slider>();
    slider->SetFillRect(fill);
    slider->onValueChanged.Add([this](float v) { heard.push_back(v); });
  }
};

TEST(UiSlider, ValuesClampAndRoundToWholeNumbers) {
  SliderScene s;
  Slider& slider = *s.slider;
  slider.SetMinValue(0);
  slider.SetMaxValue(10);
  struct Case {
    bool whole;
    float set, expected;
  };
  // The cases share one slider and run in order. The last leaves it at 10 with whole numbers on,
  // which the check for a repeated value relies on.
  const Case cases[] = {{false, 2.5f, 2.5f}, {false, 11, 10}, {false, -3, 0},
                        {true, 2.4f, 2},     {true, 2.6f, 3}, {true, 99, 10}};
  for (const Case& c : cases) {
    slider.SetWholeNumbers(c.whole);
    slider.SetValue(c.set);
    EXPECT_FLOAT_EQ(slider.value(), c.expected) << c.set << (c.whole ? " whole" : "");
  }
  // Setting the same value again raises nothing.
  s.heard.clear();
  slider.SetValue(10);
  EXPECT_TRUE(s.heard.empty());
  // The fill reaches as far as the value.
  slider.SetWholeNumbers(false);
  slider.SetValue(2.5f);
  EXPECT_FLOAT_EQ(s.fill->anchorMax().x, 0.25f);
  EXPECT_FLOAT_EQ(s.fill->anchorMin().x, 0);
}

TEST(UiSlider, PressAndDragFollowTheFinger) {
  SliderScene s;
  Slider& slider = *s.slider;
  slider.SetMaxValue(100);
  slider.SetWholeNumbers(true);
  s.events->InjectPointer(0, {150, 10}, true);  // a quarter of the way
  EXPECT_FLOAT_EQ(slider.value(), 25);
  // The track starts at x 100 and is 200 wide, so x 152 gives 52 / 200, or 26 of 100.
  s.events->InjectPointer(0, {152, 10}, true);  // small moves count at once
  EXPECT_FLOAT_EQ(slider.value(), 26);
  s.events->InjectPointer(0, {700, 300}, true);  // dragged past the end, off the slider
  EXPECT_FLOAT_EQ(slider.value(), 100);
  s.events->InjectPointer(0, {700, 300}, false);
  // One entry for each change: the release at the same point raises nothing more.
  EXPECT_EQ(s.heard, (std::vector<float>{25, 26, 100}));

  // The same point now counts from the right end, so a quarter becomes 75. The fill hangs on the
  // right edge and begins at 1 - 0.75 = 0.25.
  slider.SetDirection(Slider::Direction::RightToLeft);
  s.Tap({150, 10}, {150, 10});
  EXPECT_FLOAT_EQ(slider.value(), 75);
  EXPECT_FLOAT_EQ(s.fill->anchorMin().x, 0.25f);
}

}  // namespace
