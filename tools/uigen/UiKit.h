#pragma once

#include <filesystem>
#include <string>

#include "UiNode.h"
#include "UiStyle.h"
#include "engine/ui/TextAnchor.h"

namespace uigen {

// The building blocks of every screen, each in the game's one style: labels by their role,
// panels, buttons, toggles, sliders with their value, cards and hidden panels.
class UiKit {
 public:
  enum class Type { Title, Heading, Button, Body, Small, Hud };
  enum class Tone { Accent, Neutral, Danger };

  struct ScreenParts {
    UiNode& screen;  // holds the screen component
    UiNode& canvas;  // the content that opening the screen shows
  };
  // A screen object under the screen manager, opening with `state`, and its canvas.
  // Writes a generated asset under the assets folder, making its folders; a failed write throws.
  static void WriteAsset(const std::filesystem::path& assets, const std::string& asset,
                         const std::string& text);

  static ScreenParts Screen(UiNode& manager, const std::string& type, int state);

  // A text of that role; not a raycast target, so it never takes a press meant for what is
  // under it. `overWorld` gives it the outline that keeps it legible over snow and sky.
  static UiNode& Label(UiNode& parent, const std::string& name, const std::string& text, Type type,
                       const std::string& color = "#FFFFFF",
                       engine::TextAnchor alignment = engine::TextAnchor::MiddleLeft,
                       bool overWorld = false);
  // A plain image: a sprite asset, or the colour alone without one.
  static UiNode& Image(UiNode& parent, const std::string& name, const std::string& color,
                       const std::string& sprite = "", bool raycastTarget = false);
  // A panel background; place it, then put its content in it.
  static UiNode& Panel(UiNode& parent, const std::string& name);
  // A thin separator across the parent, `top` units below its top.
  static UiNode& Line(UiNode& parent, const std::string& name, float top, float inset);
  // A button with a caption; the returned node holds the Button, ready to place.
  static UiNode& Button(UiNode& parent, const std::string& name, const std::string& caption,
                        Tone tone);
  // A card: a panel that, when `pressable`, is a button as a whole (the returned node holds
  // the Button); its content only draws.
  static UiNode& Card(UiNode& parent, const std::string& name, bool pressable);
  // A labelled check box across a row of `width`: the whole row takes the press. The returned
  // node holds the Toggle, off.
  static UiNode& Toggle(UiNode& parent, const std::string& name, const std::string& caption,
                        float width);

  struct SliderRow {
    UiNode& row;
    UiNode& slider;  // holds the Slider
    UiNode& value;   // the label that prints it
  };
  struct SliderSetup {
    std::string caption;
    float min = 0;
    float max = 1;
    bool wholeNumbers = false;
    float value = 0;
    bool percent = false;  // print a 0..1 value as a percentage
  };
  // A row of `width`: caption, track and the value printed to its right.
  static SliderRow Slider(UiNode& parent, const std::string& name, const SliderSetup& setup,
                          float width);
  // A full-screen panel shown and hidden through its canvas group, hidden to start with, with
  // its element component (`type`, `fields` added) and the tint over the world behind it.
  // Returns it; its box goes inside.
  static UiNode& HiddenPanel(UiNode& parent, const std::string& name, const std::string& type,
                             Json fields = {});

  // A centred box on a hidden panel, under a heading, with `body` units of content below it
  // (from kDialogBodyTop down), padded.
  static UiNode& Dialog(UiNode& panel, const std::string& heading, float width, float body);
  static constexpr float kDialogHeading = 56;
  static constexpr float kDialogBodyTop = UiStyle::kPad + kDialogHeading + UiStyle::kGap;

  // Tints of a control's states: pressed darker, disabled faded.
  static Json Colors();
  static Json Ref(const UiNode& node) { return node.Path(); }
};

}  // namespace uigen
