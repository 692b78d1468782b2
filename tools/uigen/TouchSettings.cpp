// The settings of the on-screen controls and their layout editor, on the panels' canvas: a
// dialog opened from the settings panel, and a clear overlay over the controls on which a finger
// moves them, with its tools in a bar at the top centre.
#include "BootScreens.h"
#include "UiKit.h"
#include "UiStyle.h"
#include "framework/GameSettings.h"

namespace uigen {

namespace {

constexpr float kWidth = 960;
constexpr float kRowGap = 16;
constexpr float kToolWidth = 200;

}  // namespace

// Needs `settings` and `controls` to be built already: it only takes their paths, to wire them
// into the components made here. The dialog and the editor also point at each other, so the
// dialog's own references are filled in last, once both exist.
void BuildTouchSettings(UiNode& canvas, const UiNode& settings, const UiNode& controls) {
  UiNode& panel = UiKit::HiddenPanel(canvas, "TouchSettingsPanel", "TouchSettingsUIPanel");
  const float inner = kWidth - 2 * UiStyle::kPad;
  // Must equal the number of `next` calls below, since the box is sized from it and not from the
  // rows themselves: a sixth row without a change here would run into the buttons at the bottom.
  const int rows = 5;
  // Five rows with the four gaps between them, then one wider gap and the bottom buttons.
  // UiKit::Dialog adds the heading above and the padding below, which is why those buttons sit
  // kPad from the box's floor.
  const float body =
      rows * UiStyle::kButtonHeight + (rows - 1) * kRowGap + UiStyle::kGap + UiStyle::kButtonHeight;
  UiNode& box = UiKit::Dialog(panel, "TOUCH CONTROLS", kWidth, body);
  const Velmor::GameSettings defaults;
  float top = UiKit::kDialogBodyTop;
  // Hangs a row by its top centre at the running offset, then moves the offset on, so the order of
  // the calls is the order on screen. `height` only spaces the rows; each row must already have
  // its own size.
  const auto next = [&](UiNode& row, float height) {
    row.Anchors({0.5f, 1}, {0.5f, 1}).Pivot({0.5f, 1}).At({0, -top});
    top += height + kRowGap;
  };

  UiNode& mode =
      UiKit::Button(box, "TouchControlsButton", "TOUCH CONTROLS: AUTOMATIC", UiKit::Tone::Neutral);
  mode.Size({inner, UiStyle::kButtonHeight});
  next(mode, UiStyle::kButtonHeight);
  // The range starts at a quarter, so the slider can't bring looking around to zero. `percent`
  // stays off, so the plain number is printed.
  UiKit::SliderRow across =
      UiKit::Slider(box, "TouchLookHorizontalSlider",
                    {"Look across", 0.25f, 3, false, defaults.TouchLookHorizontal}, inner);
  next(across.row, UiStyle::kButtonHeight);
  UiKit::SliderRow upDown =
      UiKit::Slider(box, "TouchLookVerticalSlider",
                    {"Look up, down", 0.25f, 3, false, defaults.TouchLookVertical}, inner);
  next(upDown.row, UiStyle::kButtonHeight);
  UiNode& gyro = UiKit::Button(box, "GyroAimingButton", "GYROSCOPE AIM: OFF", UiKit::Tone::Neutral);
  gyro.Size({inner, UiStyle::kButtonHeight});
  next(gyro, UiStyle::kButtonHeight);
  UiNode& leftHanded = UiKit::Toggle(box, "TouchLeftHandedToggle", "Stick on the right", inner);
  next(leftHanded, UiStyle::kButtonHeight);

  // Three buttons and the two gaps between them fill the inner width exactly, the outer two
  // against the padding and the middle one centred.
  const float third = (inner - 2 * UiStyle::kGap) / 3;
  const Vector2 size{third, UiStyle::kButtonHeight};
  UiNode& edit = UiKit::Button(box, "TouchEditLayoutButton", "EDIT LAYOUT", UiKit::Tone::Neutral)
                     .Place({0, 0}, {UiStyle::kPad, UiStyle::kPad}, size);
  UiNode& reset = UiKit::Button(box, "TouchResetLayoutButton", "RESET", UiKit::Tone::Neutral)
                      .Place({0.5f, 0}, {0, UiStyle::kPad}, size);
  UiNode& done = UiKit::Button(box, "TouchDoneButton", "DONE", UiKit::Tone::Accent)
                     .Place({1, 0}, {-UiStyle::kPad, UiStyle::kPad}, size);

  // The editor: no tint, so the controls show under it as they will be.
  UiNode& editor = canvas.Child("TouchLayoutEditor");
  editor.Fill();
  editor.Add({{"type", "UiImage"}, {"_color", "#00000001"}});
  // The same hidden start as UiKit::HiddenPanel gives, written out here because that helper also
  // brings its tint.
  editor.Add({{"type", "CanvasGroup"},
              {"_alpha", 0},
              {"_interactable", false},
              {"_blocksRaycasts", false}});
  // Five buttons with six gaps, one at each end and four between. In height the hint ends at kGrid
  // + 32 from the top and the buttons begin at 2 * kGrid + 40, leaving kGrid + 8 between them.
  UiNode& bar = UiKit::Panel(editor, "Tools")
                    .Place({0.5f, 1}, {0, -UiStyle::kMargin},
                           {5 * kToolWidth + 6 * UiStyle::kGrid * 2,
                            UiStyle::kButtonHeight + 2 * UiStyle::kGrid * 2 + 40});
  UiKit::Label(bar, "Hint", "Drag a control to move it", UiKit::Type::Small,
               UiStyle::kTextSecondary, engine::TextAnchor::MiddleCenter)
      .Row(UiStyle::kGrid, 32, UiStyle::kGrid);
  // Makes the button as well as returning its path, so the component's braces below build the bar
  // from left to right. Button 4 ends at 5 * kToolWidth + 10 * kGrid, one gap short of the bar's
  // right edge.
  const auto tool = [&](int i, const char* name, const char* caption, UiKit::Tone tone) {
    return UiKit::Ref(
        UiKit::Button(bar, name, caption, tone)
            .Place({0, 0},
                   {UiStyle::kGrid * 2 + static_cast<float>(i) * (kToolWidth + UiStyle::kGrid * 2),
                    UiStyle::kGrid * 2},
                   {kToolWidth, UiStyle::kButtonHeight}));
  };
  editor.Add({{"type", "TouchLayoutEditor"},
              {"_canvasGroup", UiKit::Ref(editor)},
              {"_controls", UiKit::Ref(controls)},
              {"_smaller", tool(0, "TouchSmallerButton", "SMALLER", UiKit::Tone::Neutral)},
              {"_larger", tool(1, "TouchLargerButton", "LARGER", UiKit::Tone::Neutral)},
              {"_swapSides", tool(2, "TouchSwapSidesButton", "SWAP", UiKit::Tone::Neutral)},
              {"_reset", tool(3, "TouchLayoutResetButton", "RESET", UiKit::Tone::Neutral)},
              {"_done", tool(4, "TouchLayoutDoneButton", "DONE", UiKit::Tone::Accent)},
              {"_touchSettings", UiKit::Ref(panel)}});

  Json& component = panel.Component("TouchSettingsUIPanel");
  component["_touchControls"] = UiKit::Ref(mode);
  // "Label" is the name UiKit::Button gives its caption; a rename there must be followed here and
  // for the gyroscope's text.
  component["_touchControlsText"] = mode.Path() + "/Label";
  component["_lookHorizontal"] = UiKit::Ref(across.slider);
  component["_lookVertical"] = UiKit::Ref(upDown.slider);
  component["_gyroAiming"] = UiKit::Ref(gyro);
  component["_gyroAimingText"] = gyro.Path() + "/Label";
  component["_leftHanded"] = UiKit::Ref(leftHanded);
  component["_editLayout"] = UiKit::Ref(edit);
  component["_resetLayout"] = UiKit::Ref(reset);
  component["_done"] = UiKit::Ref(done);
  component["_settingsPanel"] = UiKit::Ref(settings);
  component["_layoutEditor"] = UiKit::Ref(editor);
}

}  // namespace uigen
