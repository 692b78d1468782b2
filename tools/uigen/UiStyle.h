#pragma once

// The game's one look, written down once: colours, type sizes and the spacing grid every
// screen is built from. Sizes are canvas units at the 1920x1080 reference.
struct UiStyle {
  // Colours ("#RRGGBB" or "#RRGGBBAA").
  static constexpr const char* kBlue = "#2F7BE0";
  static constexpr const char* kRed = "#E04A3A";
  static constexpr const char* kNeutral = "#E6E6E6";
  static constexpr const char* kAccent = "#F2B531";
  static constexpr const char* kPanel = "#121821D9";      // 85 %
  static constexpr const char* kPanelLine = "#FFFFFF1F";  // 12 %
  static constexpr const char* kText = "#FFFFFF";
  static constexpr const char* kTextSecondary = "#B8C2CC";
  static constexpr const char* kTextDisabled = "#6B7580";
  static constexpr const char* kTextOnAccent = "#121821";
  static constexpr const char* kGood = "#4CC36B";
  static constexpr const char* kBad = "#E04A3A";
  // Controls sit a step lighter than the panel they are on.
  static constexpr const char* kControl = "#2B3646";
  static constexpr const char* kControlTrack = "#3A4657";
  static constexpr const char* kOutlineColor = "#00000099";  // around text over the world, 60 %
  static constexpr const char* kTint = "#00000080";          // 50 % over the world behind a panel

  // Type.
  static constexpr int kTitleSize = 96;
  static constexpr int kHeadingSize = 48;
  static constexpr int kButtonSize = 36;
  static constexpr int kBodySize = 30;
  static constexpr int kSmallSize = 24;
  static constexpr int kHudSize = 56;
  static constexpr float kOutline = 2;

  // Space: everything on the 8-unit grid.
  static constexpr float kGrid = 8;
  static constexpr float kMargin = 64;  // from the screen's edges; 48 is the least allowed
  static constexpr float kPad = 32;     // inside panels
  static constexpr float kGap = 24;     // between controls in a column
  static constexpr float kButtonHeight = 96;
  static constexpr float kMainButtonHeight = 128;
  static constexpr float kButtonMinWidth = 280;
  static constexpr float kRowHeight = 64;  // a labelled control in a column
  static constexpr float kTrack = 12;
  static constexpr float kHandle = 48;
};
