// The spawning screen: the loadout as four cards in a column at the right and the deploy
// button under them, over the map's preview camera.
#include <array>

#include "BootScreens.h"
#include "Source/Scripts/UI/SpawningUIScreen.h"
#include "UiKit.h"
#include "UiStyle.h"
#include "framework/GameStateID.h"

namespace uigen {

namespace {

constexpr float kColumnWidth = 480;
constexpr float kCardHeight = 112;
constexpr float kCardGap = 16;
constexpr float kHeadingHeight = 56;
constexpr float kIconWidth = 144;

// In the order of the loadout kinds.
constexpr std::array<const char*, 4> kKinds = {"PRIMARY", "SIDEARM", "LAUNCHER", "THROWN"};

}  // namespace

void BuildSpawningScreen(UiNode& manager) {
  auto [screen, canvas] =
      UiKit::Screen(manager, "SpawningUIScreen", static_cast<int>(Velmor::GameStateID::Spawning));
  UiKit::Label(canvas, "Title", "DEPLOYMENT", UiKit::Type::Heading, UiStyle::kText,
               engine::TextAnchor::MiddleLeft, true)
      .Place({0, 1}, {UiStyle::kMargin, -UiStyle::kMargin}, {800, kHeadingHeight});

  const float columnHeight = kHeadingHeight + UiStyle::kGap + 4 * kCardHeight + 3 * kCardGap;
  UiNode& loadout = canvas.Child("Loadout");
  loadout.Place({1, 1}, {-UiStyle::kMargin, -UiStyle::kMargin}, {kColumnWidth, columnHeight});
  UiKit::Label(loadout, "Heading", "LOADOUT", UiKit::Type::Heading, UiStyle::kText,
               engine::TextAnchor::MiddleLeft, true)
      .Row(0, kHeadingHeight);
  Json names = Json::array();
  Json icons = Json::array();
  for (std::size_t kind = 0; kind < kKinds.size(); ++kind) {
    const float top =
        kHeadingHeight + UiStyle::kGap + static_cast<float>(kind) * (kCardHeight + kCardGap);
    UiNode& card =
        UiKit::Card(loadout, "Weapon" + std::to_string(kind), false).Row(top, kCardHeight);
    UiNode& icon = UiKit::Image(card, "Icon", UiStyle::kText)
                       .Place({0, 0.5f}, {UiStyle::kGap, 0}, {kIconWidth, kCardHeight - 32});
    // Off until the loadout gives it a picture: without one it would draw a white box.
    Json& image = icon.Component("UiImage");
    image["enabled"] = false;
    image["_preserveAspect"] = true;
    const float textLeft = UiStyle::kGap + kIconWidth + UiStyle::kGap;
    UiKit::Label(card, "Kind", kKinds[kind], UiKit::Type::Small, UiStyle::kTextSecondary)
        .Anchors({0, 1}, {1, 1})
        .Pivot({0, 1})
        .At({textLeft, -16})
        .Size({-textLeft - UiStyle::kGap, 32});
    UiNode& name = UiKit::Label(card, "Name", "", UiKit::Type::Body)
                       .Anchors({0, 0}, {1, 0})
                       .Pivot({0, 0})
                       .At({textLeft, 16})
                       .Size({-textLeft - UiStyle::kGap, 48});
    names.push_back(UiKit::Ref(name));
    icons.push_back(UiKit::Ref(icon));
  }

  UiNode& deploy =
      UiKit::Button(canvas, "DeployButton", SpawningUIScreen::kDeployCaption, UiKit::Tone::Accent)
          .Place({1, 0}, {-UiStyle::kMargin, UiStyle::kMargin},
                 {kColumnWidth, UiStyle::kMainButtonHeight});

  Json& spawning = screen.Component("SpawningUIScreen");
  spawning["_deploy"] = UiKit::Ref(deploy);
  spawning["_deployText"] = deploy.Path() + "/Label";
  spawning["_weaponNames"] = std::move(names);
  spawning["_weaponIcons"] = std::move(icons);
}

}  // namespace uigen
