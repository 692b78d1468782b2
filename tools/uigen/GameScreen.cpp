// The in-match screen: the heads-up display, and the pause panel with the settings and the
// leave-match confirmation, hidden until used. Four canvases, so that what moves every frame
// (the map views and pointers) is laid out again without the widgets and the panels, the
// on-screen controls sit over the display, and the panels draw over everything.
#include "BootScreens.h"
#include "UiKit.h"
#include "UiStyle.h"
#include "framework/GameStateID.h"

namespace uigen {

namespace {

// Continue, settings and main menu, stacked, the way back into the match first and marked.
void Pause(UiNode& pause, const UiNode& warning, const UiNode& settings) {
  const float body = 3 * UiStyle::kButtonHeight + 2 * UiStyle::kGap;
  UiNode& box = UiKit::Dialog(pause, "PAUSED", 560, body);
  float top = UiKit::kDialogBodyTop;
  const auto stack = [&](const char* name, const char* caption, UiKit::Tone tone) {
    UiNode& button = UiKit::Button(box, name, caption, tone);
    button.Row(top, UiStyle::kButtonHeight, UiStyle::kPad);
    top += UiStyle::kButtonHeight + UiStyle::kGap;
    return UiKit::Ref(button);
  };
  Json& panel = pause.Component("PauseUIPanel");
  panel["_continue"] = stack("PauseContinueButton", "CONTINUE", UiKit::Tone::Accent);
  panel["_settings"] = stack("PauseSettingsButton", "SETTINGS", UiKit::Tone::Neutral);
  panel["_mainMenu"] = stack("PauseMainMenuButton", "MAIN MENU", UiKit::Tone::Neutral);
  panel["_settingsPanel"] = UiKit::Ref(settings);
  panel["_mainMenuWarningPanel"] = UiKit::Ref(warning);
}

// The question, what leaving costs, and the two answers side by side: staying is the plain
// one, leaving the one in the colour of loss.
void Warning(UiNode& warning, const UiNode& pause) {
  constexpr float kWidth = 760;
  constexpr float kText = 48;
  UiNode& box = UiKit::Dialog(warning, "LEAVE THE MATCH?", kWidth,
                              kText + UiStyle::kGap + UiStyle::kButtonHeight);
  UiKit::Label(box, "Message", "Your progress in this match will be lost.", UiKit::Type::Body,
               UiStyle::kTextSecondary, engine::TextAnchor::UpperCenter)
      .Row(UiKit::kDialogBodyTop, kText, UiStyle::kPad);
  const float buttonWidth = (kWidth - 2 * UiStyle::kPad - UiStyle::kGap) / 2;
  const Vector2 size{buttonWidth, UiStyle::kButtonHeight};
  UiNode& cancel = UiKit::Button(box, "WarningCancelButton", "CANCEL", UiKit::Tone::Neutral)
                       .Place({0, 0}, {UiStyle::kPad, UiStyle::kPad}, size);
  UiNode& confirm = UiKit::Button(box, "WarningConfirmButton", "LEAVE", UiKit::Tone::Danger)
                        .Place({1, 0}, {-UiStyle::kPad, UiStyle::kPad}, size);
  Json& panel = warning.Component("MainMenuWarningPanel");
  panel["_cancel"] = UiKit::Ref(cancel);
  panel["_confirm"] = UiKit::Ref(confirm);
  panel["_pausePanel"] = UiKit::Ref(pause);
}

}  // namespace

GameScreenParts BuildGameScreen(UiNode& manager) {
  UiNode& screen = manager.Child("GameUIScreen");
  screen.Add({{"type", "GameUIScreen"},
              {"shouldOpenWithState", true},
              {"getScreenFromChild", true},
              {"statesToOpenWith", Json::array({static_cast<int>(Velmor::GameStateID::Game)})}});
  Json& component = screen.Component("GameUIScreen");
  UiNode& content = screen.Child("Content");
  const auto canvas = [&](const char* name, int order) -> UiNode& {
    UiNode& c = content.Child(name);
    c.Fill();
    return c.Add({{"type", "Canvas"},
                  {"_referenceResolution", Json::array({1920, 1080})},
                  {"_sortOrder", order}});
  };
  BuildHud(canvas("Hud", 0), component);
  UiNode& waypoints = BuildMapViews(canvas("Maps", 1), component);
  UiNode& controls = BuildTouchControls(canvas("Touch", 2), component);
  UiNode& panels = canvas("Panels", 3);
  UiNode& pause = UiKit::HiddenPanel(panels, "PausePanel", "PauseUIPanel");
  UiNode& warning = UiKit::HiddenPanel(panels, "MainMenuWarningPanel", "MainMenuWarningPanel");
  UiNode& settings = BuildSettingsPanel(panels, pause);
  BuildTouchSettings(panels, settings, controls);
  Pause(pause, warning, settings);
  Warning(warning, pause);
  return {settings, waypoints};
}

}  // namespace uigen
