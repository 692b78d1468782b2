// The settings panel: the controls in two columns, what the player feels at the left and what
// the player sees and hears at the right, with cancel and apply at the bottom right.
#include "BootScreens.h"
#include "UiKit.h"
#include "UiStyle.h"
#include "framework/GameSettings.h"

namespace uigen {

namespace {

constexpr float kWidth = 1408;
constexpr float kColumnGap = 64;
// Half of what is left after the padding on both sides and the gap between the columns: (1408 -
// 64) / 2 is 672, less one padding. The parts add up to the box's width exactly.
constexpr float kColumn = (kWidth - 2 * UiStyle::kPad - kColumnGap) / 2;
constexpr float kColumnHeading = 32;
constexpr float kRowGap = 16;
// The rows that both columns reserve room for. The right column uses all six and the left one
// five, so a seventh control at the right means raising this first.
constexpr int kRows = 6;
constexpr float kButtonWidth = UiStyle::kButtonMinWidth;

// Render scale against the screen's own resolution: at it, below it, above it (costly).
constexpr float kNativeScale = 1;

// One column: its heading, then a control per row.
class Column {
 public:
  // Holds a reference to the node it creates in the box. The column object is only a helper for
  // laying out: when it goes, the node and its controls stay in the tree.
  Column(UiNode& box, const char* name, const char* heading, bool right) : _node(box.Child(name)) {
    // Six rows have five gaps between them, hence kRows - 1. BuildSettingsPanel works out the same
    // sum to size the dialog, so a change to one has to be made in the other.
    const float height =
        kColumnHeading + UiStyle::kGap + kRows * UiStyle::kRowHeight + (kRows - 1) * kRowGap;
    _node.Place({right ? 1.0f : 0.0f, 1},
                {right ? -UiStyle::kPad : UiStyle::kPad, -UiKit::kDialogBodyTop},
                {kColumn, height});
    UiKit::Label(_node, "Heading", heading, UiKit::Type::Small, UiStyle::kTextSecondary)
        .Row(0, kColumnHeading);
  }

  // Places the whole row, but returns the slider inside it, which is the node the settings
  // component refers to.
  UiNode& Slider(const std::string& name, const UiKit::SliderSetup& setup) {
    UiKit::SliderRow row = UiKit::Slider(_node, name, setup, kColumn);
    Next(row.row);
    return row.slider;
  }
  UiNode& Toggle(const std::string& name, const std::string& caption) {
    UiNode& toggle = UiKit::Toggle(_node, name, caption, kColumn);
    Next(toggle);
    return toggle;
  }

 private:
  // Puts a row at the current offset and moves the offset on by a row and a gap. Nothing checks it
  // against kRows, so a row too many would simply land below the column.
  void Next(UiNode& row) {
    row.Anchors({0.5f, 1}, {0.5f, 1}).Pivot({0.5f, 1}).At({0, -_top});
    _top += UiStyle::kRowHeight + kRowGap;
  }

  UiNode& _node;
  // Measured down from the column's top, starting under the heading, and negated when used because
  // up is positive. The third row, for example, starts two row heights and 32 units of gap further
  // down.
  float _top = kColumnHeading + UiStyle::kGap;
};

}  // namespace

// The pause panel has to be built first, as its reference is stored here. The panel is attached to
// the canvas and returned for the caller to refer to.
UiNode& BuildSettingsPanel(UiNode& canvas, const UiNode& pause) {
  UiNode& panel = UiKit::HiddenPanel(canvas, "SettingsPanel", "SettingsUIPanel");
  const float columns =
      kColumnHeading + UiStyle::kGap + kRows * UiStyle::kRowHeight + (kRows - 1) * kRowGap;
  // Under the columns the box needs a gap, the height of the buttons and another gap.
  UiNode& box = UiKit::Dialog(panel, "SETTINGS", kWidth,
                              columns + 2 * UiStyle::kGap + UiStyle::kButtonHeight);
  const Velmor::GameSettings defaults;

  // The order of the calls below is the order of the rows, here and in the second column.
  Column feel(box, "Controls", "CONTROLS", false);
  UiNode& sensitivity =
      feel.Slider("SensitivitySlider", {"Look speed", 0.2f, 5, false, defaults.Sensitivity});
  UiNode& fieldOfView =
      feel.Slider("FieldOfViewSlider", {"Field of view", 30, 70, true, defaults.FieldOfView});
  UiNode& inversionY = feel.Toggle("InversionYToggle", "Invert look up and down");
  UiNode& autoReload = feel.Toggle("AutoReloadToggle", "Reload by itself");
  UiNode& hitsIndication = feel.Toggle("HitsIndicationToggle", "Show hits");

  Column look(box, "Graphics", "GRAPHICS AND SOUND", true);
  UiNode& volume = look.Slider("VolumeSlider", {"Volume", 0, 1, false, defaults.Volume, true});
  UiNode& quality = look.Slider("GraphicQualitySlider",
                                {"Resolution", 0.4f, 1.5f, false, defaults.GraphicQuality, true});
  // Sits on the slider's own node and colours its fill. The fill is made inside UiKit::Slider and
  // not handed back, so it is named by path and depends on the names used there. The range of 0.4
  // to 1.5 reaches both sides of kNativeScale, so all three colours can occur.
  quality.Add({{"type", "SliderColor"},
               {"_slider", UiKit::Ref(quality)},
               {"_image", quality.Path() + "/Fill Area/Fill"},
               {"_color0", UiStyle::kAccent},
               {"_color1", UiStyle::kTextSecondary},
               {"_color2", UiStyle::kBad},
               {"_colorCount", kNativeScale}});
  UiNode& renderDistance =
      look.Slider("RenderDistanceSlider",
                  {"View distance", 10, 200, false, static_cast<float>(defaults.RenderDistance)});
  UiNode& hdr = look.Toggle("HDRToggle", "High dynamic range");
  UiNode& smallBuildings = look.Toggle("SmallBuildingsToggle", "Small buildings");
  UiNode& hitEffects = look.Toggle("HitEffectsToggle", "Hit effects");

  const Vector2 size{kButtonWidth, UiStyle::kButtonHeight};
  UiNode& apply = UiKit::Button(box, "SettingsApplyButton", "APPLY", UiKit::Tone::Accent)
                      .Place({1, 0}, {-UiStyle::kPad, UiStyle::kPad}, size);
  // Anchored to the same corner as the apply button and moved left by that button's width and one
  // gap, so the two stand side by side.
  UiNode& cancel =
      UiKit::Button(box, "SettingsCancelButton", "CANCEL", UiKit::Tone::Neutral)
          .Place({1, 0}, {-(UiStyle::kPad + kButtonWidth + UiStyle::kGap), UiStyle::kPad}, size);

  // The on-screen controls have a dialog of their own.
  UiNode& touch = UiKit::Button(box, "SettingsTouchButton", "TOUCH CONTROLS", UiKit::Tone::Neutral)
                      .Place({0, 0}, {UiStyle::kPad, UiStyle::kPad},
                             {kButtonWidth + 80, UiStyle::kButtonHeight});

  // Each key below has to match a field of the component. The touch panel is given as a path under
  // this canvas, not as a node, so its name there must stay the same.
  Json& settings = panel.Component("SettingsUIPanel");
  settings["_touch"] = UiKit::Ref(touch);
  settings["_touchSettingsPanel"] = canvas.Path() + "/TouchSettingsPanel";
  settings["_cancel"] = UiKit::Ref(cancel);
  settings["_apply"] = UiKit::Ref(apply);
  settings["_sensitivity"] = UiKit::Ref(sensitivity);
  settings["_inversionY"] = UiKit::Ref(inversionY);
  settings["_hitsIndication"] = UiKit::Ref(hitsIndication);
  settings["_autoReload"] = UiKit::Ref(autoReload);
  settings["_fieldOfView"] = UiKit::Ref(fieldOfView);
  settings["_volume"] = UiKit::Ref(volume);
  settings["_graphicQuality"] = UiKit::Ref(quality);
  settings["_renderDistance"] = UiKit::Ref(renderDistance);
  settings["_hdr"] = UiKit::Ref(hdr);
  settings["_smallBuildings"] = UiKit::Ref(smallBuildings);
  settings["_hitEffects"] = UiKit::Ref(hitEffects);
  settings["_pausePanel"] = UiKit::Ref(pause);
  return panel;
}

}  // namespace uigen
