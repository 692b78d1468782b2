// The screens around a match: loading, and the result of one.
#include "BootScreens.h"
#include "UiKit.h"
#include "UiStyle.h"
#include "framework/GameStateID.h"

namespace uigen {

namespace {

constexpr const char* kBackdrop = "#0B0F15";
constexpr float kBarHeight = 16;

// The bar fills from the left over a darker track; it shows, it takes no presses.
UiNode& ProgressBar(UiNode& parent, const std::string& name) {
  // Builds the slider from the inside out: the track, an area covering the bar, and the fill
  // within that area. The fill has to exist before the component can refer to it. The bar gets no
  // place or size here; that is left to the caller.
  UiNode& bar = parent.Child(name);
  UiKit::Image(bar, "Background", UiStyle::kControlTrack).Fill();
  UiNode& fillArea = bar.Child("Fill Area");
  fillArea.Fill();
  // Both anchors lie on the left edge, from bottom to top, and the size is zero, so the fill
  // starts with no width. This agrees with the slider's starting value of 0.
  UiNode& fill =
      UiKit::Image(fillArea, "Fill", UiStyle::kAccent).Anchors({0, 0}, {0, 1}).Size({0, 0});
  // The value counts in whole per cents, from 0 to 100, not as a fraction. Progress given as 0 to
  // 1 would hardly move the bar.
  bar.Add({{"type", "Slider"},
           {"_interactable", false},
           {"_transition", 0},
           {"_fillRect", UiKit::Ref(fill)},
           {"_minValue", 0},
           {"_maxValue", 100},
           {"_value", 0}});
  return bar;
}

}  // namespace

void BuildLoadingScreen(UiNode& manager) {
  auto [screen, canvas] =
      UiKit::Screen(manager, "LoadingUIScreen", static_cast<int>(Velmor::GameStateID::Loading));
  // Kept in a variable because the screen binds it as _image, the node that goes with the
  // _previews list.
  UiNode& backdrop = UiKit::Image(canvas, "Backdrop", kBackdrop, "", true).Fill();
  UiKit::Label(canvas, "Wordmark", "FLAGFALL", UiKit::Type::Heading, UiStyle::kTextSecondary)
      .Place({0, 1}, {UiStyle::kMargin, -UiStyle::kMargin}, {600, 56});
  UiKit::Label(canvas, "Caption", "LOADING MAP", UiKit::Type::Small, UiStyle::kTextSecondary,
               engine::TextAnchor::MiddleCenter)
      .Place({0.5f, 0.5f}, {0, 128}, {800, 32});
  // Empty here, as the names come from the lists below. Centred 48 above the middle and 120 high,
  // it reaches from 12 below the middle to 108 above it, just clear of the caption, which starts
  // at 112.
  UiNode& name = UiKit::Label(canvas, "MapName", "", UiKit::Type::Title, UiStyle::kText,
                              engine::TextAnchor::MiddleCenter)
                     .Place({0.5f, 0.5f}, {0, 48}, {1600, 120});
  // Sixty per cent of the screen's width, whatever its shape.
  UiNode& bar = ProgressBar(canvas, "LoadingBar")
                    .Anchors({0.2f, 0.5f}, {0.8f, 0.5f})
                    .At({0, -48})
                    .Size({0, kBarHeight});
  // Centred 104 below the middle and 48 high, so its top is at 80 below, clear of the bar, whose
  // lower edge is at 56.
  UiNode& percent = UiKit::Label(canvas, "Percent", "5%", UiKit::Type::Body, UiStyle::kText,
                                 engine::TextAnchor::MiddleCenter)
                        .Place({0.5f, 0.5f}, {0, -104}, {400, 48});
  UiKit::Label(canvas, "Tip", "Stand in a point's zone until its flag rises in blue.",
               UiKit::Type::Small, UiStyle::kTextSecondary, engine::TextAnchor::MiddleCenter)
      .Place({0.5f, 0}, {0, UiStyle::kMargin}, {1600, 32});

  // The bindings come last, when the nodes they point at have been built.
  Json& loading = screen.Component("LoadingUIScreen");
  loading["_image"] = UiKit::Ref(backdrop);
  loading["_text"] = UiKit::Ref(name);
  loading["_previews"] = Json::array({nullptr, "maps/Map1/picture.png", "maps/Map2/picture.png"});
  // By map id: entry 0 stands for no map.
  loading["_namesRu"] = Json::array({"", "ЗЕЛЁНЫЕ ХОЛМЫ", "СНЕЖНОЕ ПОЛЕ"});
  // Every list of names and the previews share one index: 1 is the green map, 2 the snowy one. A
  // new map needs an entry at the same place in all four, or names and pictures drift apart.
  loading["_namesEng"] = Json::array({"", "GREEN HILLS", "SNOWFIELD"});
  loading["_namesTr"] = Json::array({"", "YEŞİL TEPELER", "KAR ALANI"});
  loading["_loadingSlider"] = UiKit::Ref(bar);
  loading["_loadingPercent"] = UiKit::Ref(percent);
}

namespace {

// Each side's kills, large, and the points it holds, under its name in its colour.
void Score(UiNode& canvas) {
  constexpr float kWidth = 720;
  constexpr float kHeight = 208;
  constexpr float kSide = 280;
  // Centred 128 below the middle and 208 high, the panel runs from 24 to 232 below it, which
  // leaves the upper half to the title and the subtitle.
  UiNode& panel = UiKit::Panel(canvas, "Score").Place({0.5f, 0.5f}, {0, -128}, {kWidth, kHeight});
  // Builds one team's column and gives back the references to its two changing labels. The flag
  // picks the edge the column hangs from and flips the sign of the padding, so the two sides
  // mirror each other.
  const auto side = [&](const char* name, const char* caption, const char* color, bool right) {
    UiNode& column = panel.Child(name);
    // The column is 48 shorter than the panel, 160 in all. Its rows use 0 to 44, 44 to 108 and 112
    // to 144, so they fit with 16 to spare.
    column.Place({right ? 1.0f : 0.0f, 0.5f}, {right ? -UiStyle::kPad : UiStyle::kPad, 0},
                 {kSide, kHeight - 48});
    UiKit::Label(column, "Team", caption, UiKit::Type::Button, color,
                 engine::TextAnchor::MiddleCenter)
        .Row(0, 44);
    UiNode& kills = UiKit::Label(column, "Kills", "0", UiKit::Type::Hud, UiStyle::kText,
                                 engine::TextAnchor::MiddleCenter)
                        .Row(44, 64);
    UiNode& points = UiKit::Label(column, "Points", "", UiKit::Type::Small, UiStyle::kTextSecondary,
                                  engine::TextAnchor::MiddleCenter)
                         .Row(112, 32);
    // The pair is spelled out to hold the references by value, as they have to outlive this call.
    // The labels themselves stay in the tree.
    return std::pair<Json, Json>{UiKit::Ref(kills), UiKit::Ref(points)};
  };
  const auto [blueKills, bluePoints] = side("Blue", "BLUE", UiStyle::kBlue, false);
  const auto [redKills, redPoints] = side("Red", "RED", UiStyle::kRed, true);
  UiKit::Label(panel, "Kills", "KILLS", UiKit::Type::Small, UiStyle::kTextSecondary,
               engine::TextAnchor::MiddleCenter)
      .Place({0.5f, 0.5f}, {0, 0}, {120, 32});
  // Added after both columns, since it needs a reference from each of them. One component on the
  // panel serves all four labels.
  panel.Add({{"type", "FinalScoreText"},
             {"_blueKills", blueKills},
             {"_redKills", redKills},
             {"_bluePoints", bluePoints},
             {"_redPoints", redPoints}});
}

}  // namespace

// One call builds one outcome, so a full interface needs a call with true and another with false.
// The flag chooses the state, the node's name, the colour and the words; the layout is shared. The
// A6 put after the colour is its opacity, 166 of 255 or about 65 per cent.
void BuildResultScreen(UiNode& manager, bool win) {
  const auto state = win ? Velmor::GameStateID::Win : Velmor::GameStateID::Lose;
  // Only the canvas is kept, because no field of the screen's component is set here. The result of
  // the call is a temporary, which is fine as its canvas is a reference to a node in the tree.
  UiNode& canvas =
      UiKit::Screen(manager, win ? "WinUIScreen" : "LoseUIScreen", static_cast<int>(state)).canvas;
  // The battlefield stays in view under the side's colour.
  UiKit::Image(canvas, "Tint", std::string(win ? UiStyle::kBlue : UiStyle::kRed) + "A6", "", true)
      .Fill();
  UiKit::Label(canvas, "Title", win ? "VICTORY" : "DEFEAT", UiKit::Type::Title, UiStyle::kText,
               engine::TextAnchor::MiddleCenter, true)
      .Place({0.5f, 0.5f}, {0, 120}, {1200, 120});
  UiKit::Label(canvas, "Subtitle",
               win ? "Your side has won the battle." : "The enemy has won the battle.",
               UiKit::Type::Body, UiStyle::kText, engine::TextAnchor::MiddleCenter, true)
      .Place({0.5f, 0.5f}, {0, 40}, {1200, 44});
  Score(canvas);
  // Plain text at the foot of the screen; nothing built here carries out the return or times it.
  UiKit::Label(canvas, "Back", "Back to the menu in a moment…", UiKit::Type::Small, UiStyle::kText,
               engine::TextAnchor::MiddleCenter, true)
      .Place({0.5f, 0}, {0, UiStyle::kMargin}, {1200, 32});
}

}  // namespace uigen
