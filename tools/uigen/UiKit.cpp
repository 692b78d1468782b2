/*
 * Builds the nodes of the generated screens: each helper adds named children under a parent,
 * attaches their components as JSON and returns a reference to the node, so that the caller can go
 * on placing it. Larger pieces are made of smaller ones, down to Image and Label, which write the
 * actual graphics. Components point at one another by node path, so a node has to exist before it
 * is referred to, and renaming a child changes the paths callers spell out. Apart from WriteAsset,
 * which puts finished text on disk, nothing here touches files.
 */
#include "UiKit.h"

#include <fstream>
#include <stdexcept>

#include "UiStyle.h"
#include "engine/ui/Text.h"

namespace uigen {

void UiKit::WriteAsset(const std::filesystem::path& assets, const std::string& asset,
                       const std::string& text) {
  // `asset` must be relative: joining an absolute path would drop the assets folder.
  const std::filesystem::path file = assets / asset;
  std::filesystem::create_directories(file.parent_path());
  // Binary keeps the line endings as generated, so the same text gives the same bytes on every
  // platform. An existing file is replaced.
  std::ofstream out(file, std::ios::binary);
  out << text;
  // Catches a failed open too: the stream stays in its failed state through the write above.
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

namespace {

int SizeOf(UiKit::Type type) {
  switch (type) {
    case UiKit::Type::Title:
      return UiStyle::kTitleSize;
    case UiKit::Type::Heading:
      return UiStyle::kHeadingSize;
    case UiKit::Type::Button:
      return UiStyle::kButtonSize;
    case UiKit::Type::Body:
      return UiStyle::kBodySize;
    case UiKit::Type::Small:
      return UiStyle::kSmallSize;
    case UiKit::Type::Hud:
      return UiStyle::kHudSize;
  }
  // Reached only by a value outside the enumerators. Leaving out a `default` lets the compiler
  // warn when a new role has no case.
  return UiStyle::kBodySize;
}

bool IsBold(UiKit::Type type) {
  return type == UiKit::Type::Title || type == UiKit::Type::Heading ||
         type == UiKit::Type::Button || type == UiKit::Type::Hud;
}

const char* Background(UiKit::Tone tone) {
  switch (tone) {
    case UiKit::Tone::Accent:
      return UiStyle::kAccent;
    case UiKit::Tone::Danger:
      return UiStyle::kBad;
    case UiKit::Tone::Neutral:
      return UiStyle::kControl;
  }
  return UiStyle::kControl;
}

// The node becomes a button that tints its own image.
UiNode& Pressable(UiNode& node) {
  return node.Add(
      {{"type", "Button"}, {"_colors", UiKit::Colors()}, {"_targetGraphic", UiKit::Ref(node)}});
}

}  // namespace

// `type` names both the node and its component. The two references returned are to nodes in the
// tree, so what the caller adds through them lands in the screen.
UiKit::ScreenParts UiKit::Screen(UiNode& manager, const std::string& type, int state) {
  UiNode& screen = manager.Child(type);
  screen.Add({{"type", type},
              {"shouldOpenWithState", true},
              {"getScreenFromChild", true},
              {"statesToOpenWith", Json::array({state})}});
  UiNode& canvas = screen.Child("Canvas");
  canvas.Fill();
  canvas.Add({{"type", "Canvas"}, {"_referenceResolution", Json::array({1920, 1080})}});
  canvas.Add({{"type", "CanvasGroup"}});
  return {screen, canvas};
}

UiNode& UiKit::Label(UiNode& parent, const std::string& name, const std::string& text, Type type,
                     const std::string& color, engine::TextAnchor alignment, bool overWorld) {
  UiNode& label = parent.Child(name);
  Json t = {
      {"type", "Text"}, {"_color", color},           {"_raycastTarget", false},
      {"_text", text},  {"_fontSize", SizeOf(type)}, {"_alignment", static_cast<int>(alignment)}};
  if (IsBold(type)) t["_fontStyle"] = static_cast<int>(engine::Text::FontStyle::Bold);
  // Hud text gets the outline whether or not the caller asks for it, and so does the slider's
  // knob, which is drawn as Hud text.
  if (overWorld || type == Type::Hud) {
    t["_outlineColor"] = UiStyle::kOutlineColor;
    t["_outlineWidth"] = UiStyle::kOutline;
  }
  return label.Add(std::move(t));
}

UiNode& UiKit::Image(UiNode& parent, const std::string& name, const std::string& color,
                     const std::string& sprite, bool raycastTarget) {
  Json image = {{"type", "UiImage"}, {"_color", color}};
  // Written only to switch hits off; an image meant to be pressed relies on the component's
  // default.
  if (!raycastTarget) image["_raycastTarget"] = false;
  if (!sprite.empty()) image["_sprite"] = sprite;
  return parent.Child(name).Add(std::move(image));
}

UiNode& UiKit::Panel(UiNode& parent, const std::string& name) {
  // A panel takes the presses that land on it, so nothing behind it reacts.
  return Image(parent, name, UiStyle::kPanel, "", true);
}

UiNode& UiKit::Line(UiNode& parent, const std::string& name, float top, float inset) {
  return Image(parent, name, UiStyle::kPanelLine).Row(top, 2, inset);
}

Json UiKit::Colors() {
  // Pressed 15 % darker, disabled at 40 %; a finger has no hover to highlight.
  return {{"normalColor", "#FFFFFF"},     {"highlightedColor", "#FFFFFF"},
          {"pressedColor", "#D9D9D9"},    {"selectedColor", "#FFFFFF"},
          {"disabledColor", "#FFFFFF66"}, {"colorMultiplier", 1}};
}

UiNode& UiKit::Button(UiNode& parent, const std::string& name, const std::string& caption,
                      Tone tone) {
  // The image must be a raycast target, as it is the surface that takes the press; the caption
  // over it is not one.
  UiNode& button = Pressable(Image(parent, name, Background(tone), "", true));
  const char* text = tone == Tone::Accent ? UiStyle::kTextOnAccent : UiStyle::kText;
  Label(button, "Label", caption, Type::Button, text, engine::TextAnchor::MiddleCenter)
      .Fill(UiStyle::kGrid);
  return button;
}

UiNode& UiKit::Card(UiNode& parent, const std::string& name, bool pressable) {
  UiNode& card = Panel(parent, name);
  // Either way the panel takes presses; `pressable` only adds the Button that answers them.
  return pressable ? Pressable(card) : card;
}

UiNode& UiKit::Toggle(UiNode& parent, const std::string& name, const std::string& caption,
                      float width) {
  // The row is clear but hit: a press anywhere on it flips the box.
  UiNode& row = Image(parent, name, "#00000000", "", true);
  row.Size({width, UiStyle::kRowHeight});
  Label(row, "Label", caption, Type::Body).Fill();
  // Half-way up the row's right edge; the check inside is inset by 10, so it is 20 units smaller
  // than the box each way.
  UiNode& box = Image(row, "Box", UiStyle::kControlTrack)
                    .Place({1, 0.5f}, {0, 0}, {UiStyle::kHandle, UiStyle::kHandle});
  UiNode& check = Image(box, "Check", UiStyle::kAccent).Fill(10);
  // The states tint the box, not the row: a tint on the row's clear image would not show.
  row.Add({{"type", "Toggle"},
           {"_colors", Colors()},
           {"_targetGraphic", Ref(box)},
           {"_isOn", false},
           {"_graphic", Ref(check)}});
  return row;
}

UiKit::SliderRow UiKit::Slider(UiNode& parent, const std::string& name, const SliderSetup& setup,
                               float width) {
  constexpr float kCaption = 264;  // the longest caption at body size, with room to spare
  constexpr float kValue = 96;
  // The row carries the suffix and the slider the plain name: "TouchLookVerticalSlider" sits in
  // "TouchLookVerticalSliderRow". Callers place the row and bind the slider.
  UiNode& row = parent.Child(name + "Row");
  row.Size({width, UiStyle::kRowHeight});
  Label(row, "Label", setup.caption, Type::Body).Place({0, 0.5f}, {0, 0}, {kCaption, 48});

  // What the caption, the value and a gap on either side leave over: a width of 800 gives 440 less
  // two gaps. `width` must exceed those fixed parts or the track has no length.
  const float track = width - kCaption - kValue - 2 * UiStyle::kGap;
  // The clear image is the slider's hit area, as tall as the handle, so a finger need not land on
  // the track itself.
  UiNode& slider = Image(row, name, "#00000000", "", true)
                       .Place({0, 0.5f}, {kCaption + UiStyle::kGap, 0}, {track, UiStyle::kHandle});
  Image(slider, "Background", UiStyle::kControlTrack)
      .Anchors({0, 0.5f}, {1, 0.5f})
      .Size({0, UiStyle::kTrack});
  // The fill and the handle move inside areas inset by half a handle, so the handle's centre
  // is the value and it never leaves the track.
  const float half = UiStyle::kHandle / 2;
  UiNode& fillArea = slider.Child("Fill Area");
  // Across stretched anchors the size is added to the parent's width, so -2 * half takes half a
  // handle off each end. The fill inside starts out spanning -half to 0, back to the track's true
  // start.
  fillArea.Anchors({0, 0.5f}, {1, 0.5f}).Size({-2 * half, UiStyle::kTrack});
  // From the track's start (half a handle before the area) to the handle's centre.
  UiNode& fill = Image(fillArea, "Fill", UiStyle::kAccent)
                     .Anchors({0, 0}, {0, 1})
                     .At({-half / 2, 0})
                     .Size({half, 0});
  UiNode& handleArea = slider.Child("Handle Slide Area");
  handleArea.Fill().Size({-2 * half, 0});
  // A round knob: the circle glyph draws it smooth at every scale without a picture.
  UiNode& handle = Label(handleArea, "Handle", "\u25CF", Type::Hud, UiStyle::kText,
                         engine::TextAnchor::MiddleCenter)
                       .Anchors({0, 0}, {0, 1})
                       .Size({UiStyle::kHandle, 0});
  // The knob is a label and so no raycast target: a press on it goes to the clear image of this
  // node, which holds the Slider.
  slider.Add({{"type", "Slider"},
              {"_colors", Colors()},
              {"_targetGraphic", Ref(handle)},
              {"_fillRect", Ref(fill)},
              {"_handleRect", Ref(handle)},
              {"_minValue", setup.min},
              {"_maxValue", setup.max},
              {"_wholeNumbers", setup.wholeNumbers},
              {"_value", setup.value}});

  // Left empty here; the component added next is tied to the slider and to this label, and
  // `percent` picks which kind it is.
  UiNode& value =
      Label(row, "Value", "", Type::Body, UiStyle::kText, engine::TextAnchor::MiddleRight)
          .Place({1, 0.5f}, {0, 0}, {kValue, 48});
  value.Add({{"type", setup.percent ? "SliderPercentText" : "SliderText"},
             {"_slider", Ref(slider)},
             {"_text", Ref(value)}});
  return {row, slider, value};
}

UiNode& UiKit::Dialog(UiNode& panel, const std::string& heading, float width, float body) {
  // With a `body` of 400 the box is 456 high plus two paddings and a gap, as kDialogBodyTop
  // already holds the upper padding, the heading and the gap.
  const float height = kDialogBodyTop + body + UiStyle::kPad;
  UiNode& box = Panel(panel, "Box").Place({0.5f, 0.5f}, {0, 0}, {width, height});
  Label(box, "Heading", heading, Type::Heading, UiStyle::kText, engine::TextAnchor::MiddleCenter)
      .Row(UiStyle::kPad, kDialogHeading, UiStyle::kPad);
  return box;
}

UiNode& UiKit::HiddenPanel(UiNode& parent, const std::string& name, const std::string& type,
                           Json fields) {
  UiNode& panel = Image(parent, name, UiStyle::kTint, "", true).Fill();
  // While hidden, the full-screen tint must not block raycasts, or it would swallow presses meant
  // for what lies behind it.
  panel.Add({{"type", "CanvasGroup"},
             {"_alpha", 0},
             {"_interactable", false},
             {"_blocksRaycasts", false}});
  Json element = {{"type", type}, {"_canvasGroup", Ref(panel)}};
  // Runs after the two keys above are set, so a field of the same name would replace them.
  for (auto& [key, value] : fields.items())
    element[key] = value;
  panel.Add(std::move(element));
  return panel;
}

}  // namespace uigen
