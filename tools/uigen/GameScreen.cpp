// The in-match screen: the crosshair, and the pause panel with the settings and the leave-match
// confirmation, all hidden until used. The rest of the HUD builds on this.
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

UiNode& BuildGameScreen(UiNode& manager) {
  UiNode& canvas =
      UiKit::Screen(manager, "GameUIScreen", static_cast<int>(Velmor::GameStateID::Game)).canvas;
  // The sprite carries its own dark outline.
  UiKit::Image(canvas, "Crosshair", "#FFFFFF", "icons/crosshair.png")
      .Place({0.5f, 0.5f}, {0, 0}, {64, 64});
  UiNode& pause = UiKit::HiddenPanel(canvas, "PausePanel", "PauseUIPanel");
  UiNode& warning = UiKit::HiddenPanel(canvas, "MainMenuWarningPanel", "MainMenuWarningPanel");
  UiNode& settings = BuildSettingsPanel(canvas, pause);
  Pause(pause, warning, settings);
  Warning(warning, pause);
  return settings;
}

}  // namespace uigen
