// The screens around a match: loading, and the result of one.
#include "BootScreens.h"
#include "UiKit.h"
#include "UiStyle.h"
#include "framework/GameStateID.h"

namespace uigen {

void BuildLoadingScreen(UiNode& manager) {
  UiNode& canvas =
      UiKit::Screen(manager, "LoadingUIScreen", static_cast<int>(Velmor::GameStateID::Loading))
          .canvas;
  UiKit::Image(canvas, "Backdrop", "#0B0F15", "", true).Fill();
  UiKit::Label(canvas, "Title", "LOADING", UiKit::Type::Title, UiStyle::kText,
               engine::TextAnchor::MiddleCenter)
      .Place({0.5f, 0.5f}, {0, 0}, {1200, 120});
}

void BuildResultScreen(UiNode& manager, bool win) {
  const auto state = win ? Velmor::GameStateID::Win : Velmor::GameStateID::Lose;
  UiNode& canvas =
      UiKit::Screen(manager, win ? "WinUIScreen" : "LoseUIScreen", static_cast<int>(state)).canvas;
  // The battlefield stays in view under the side's colour.
  UiKit::Image(canvas, "Tint", std::string(win ? UiStyle::kBlue : UiStyle::kRed) + "A6", "", true)
      .Fill();
  UiKit::Label(canvas, "Title", win ? "VICTORY" : "DEFEAT", UiKit::Type::Title, UiStyle::kText,
               engine::TextAnchor::MiddleCenter, true)
      .Place({0.5f, 0.5f}, {0, 0}, {1200, 120});
}

}  // namespace uigen
