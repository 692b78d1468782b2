// The main menu: the title, the match set-up on a panel at the left, the two maps as cards at
// the right, over the first map's picture darkened.
#include <array>

#include "BootScreens.h"
#include "UiKit.h"
#include "UiStyle.h"
#include "framework/GameStateID.h"
#include "framework/LoadLevelSettings.h"

namespace uigen {

namespace {

using Velmor::LoadLevelSettings;

constexpr float kBlockHeight = 648;  // the panel and the cards, fitted to a 21:9 phone's height
constexpr float kBlockDrop = 48;     // below the screen's middle, clear of the title
constexpr float kPanelWidth = 744;
constexpr float kCardWidth = 384;
constexpr float kPicture = 320;
constexpr float kPlayHeight = 80;
constexpr float kHeadingHeight = 56;

struct MapCard {
  const char* object;
  const char* name;
  const char* terrain;
  const char* picture;
};

// The order of the rows matters. Cards hands its nodes back by the same index, and BuildMenuScreen
// ties index 0 to _openMap1 and index 1 to _openMap2. Row 0 also lends its picture to the
// backdrop. A further row needs the size of the array in Cards raised and a binding of its own.
constexpr MapCard kMaps[] = {
    {"Map1Button", "Map 1", "Green hills", "maps/Map1/picture.png"},
    {"Map2Button", "Map 2", "Snowfield", "maps/Map2/picture.png"},
};

void Backdrop(UiNode& canvas) {
  // Larger than the widest screen's canvas, so it covers every shape of screen, and turned a
  // little so it reads as a backdrop rather than as a map to read.
  UiKit::Image(canvas, "Backdrop", "#9AA4AE", kMaps[0].picture)
      .Place({0.5f, 0.5f}, {0, 0}, {3000, 3000})
      .Turn(-12);
  // The last two hex digits are the opacity: 0x99 is 153 of 255, or 60 per cent, so two fifths of
  // the picture's light comes through. The shade is added after the picture, so that it lies over
  // it.
  UiKit::Image(canvas, "Shade", "#0B0F1599").Fill();
}

UiNode& Setup(UiNode& canvas) {
  // Up is positive, so the drop is negated. With a height of 648 and a drop of 48, the panel runs
  // from 276 above the screen's middle to 372 below it. Cards uses the same drop and height, which
  // keeps the two blocks level.
  UiNode& panel =
      UiKit::Panel(canvas, "SetupPanel")
          .Place({0, 0.5f}, {UiStyle::kMargin, -kBlockDrop}, {kPanelWidth, kBlockHeight});
  UiKit::Label(panel, "Heading", "MATCH SETUP", UiKit::Type::Heading)
      .Row(UiStyle::kPad, kHeadingHeight, UiStyle::kPad);
  // The line sits in the gap between the heading and the first control, one unit above the gap's
  // middle.
  UiKit::Line(panel, "Rule", UiStyle::kPad + kHeadingHeight + UiStyle::kGap / 2 - 1, UiStyle::kPad);
  return panel;
}

// The two map buttons, first map first.
std::array<UiNode*, 2> Cards(UiNode& canvas) {
  // Two cards and the one gap between them. The count is written out here, not taken from kMaps.
  const float width = 2 * kCardWidth + UiStyle::kGap;
  UiNode& maps = canvas.Child("Maps");
  maps.Place({1, 0.5f}, {-UiStyle::kMargin, -kBlockDrop}, {width, kBlockHeight});
  UiKit::Label(maps, "Heading", "CHOOSE A MAP", UiKit::Type::Heading)
      .Row(UiStyle::kPad, kHeadingHeight);
  // The same sum as the first row of controls in BuildMenuScreen, so the cards start level with
  // the first toggle. The cards take the rest of the block's height and so end level with the
  // panel.
  const float top = UiStyle::kPad + kHeadingHeight + UiStyle::kGap;
  std::array<UiNode*, 2> buttons{};
  for (std::size_t i = 0; i < std::size(kMaps); ++i) {
    const MapCard& map = kMaps[i];
    UiNode& card = UiKit::Card(maps, map.object, true)
                       .Place({0, 1}, {static_cast<float>(i) * (kCardWidth + UiStyle::kGap), -top},
                              {kCardWidth, kBlockHeight - top});
    UiKit::Image(card, "Picture", "#FFFFFF", map.picture)
        .Place({0.5f, 1}, {0, -UiStyle::kGap}, {kPicture, kPicture});
    // Offsets inside the card are measured down from its top: the gap, the picture's 320, then 8
    // of air before the name. The terrain line follows directly under the name's 56.
    const float nameTop = UiStyle::kGap + kPicture + 8;
    UiKit::Label(card, "Name", map.name, UiKit::Type::Heading)
        .Row(nameTop, kHeadingHeight, UiStyle::kGap);
    UiKit::Label(card, "Terrain", map.terrain, UiKit::Type::Small, UiStyle::kTextSecondary)
        .Row(nameTop + kHeadingHeight, 32, UiStyle::kGap);
    // Anchored to both bottom corners with no width of its own, so the strip spans the card and
    // stands 80 high. It is a plain image; the node bound as the map's button is the card around
    // it.
    UiNode& play = UiKit::Image(card, "Play", UiStyle::kAccent)
                       .Anchors({0, 0}, {1, 0})
                       .Pivot({0.5f, 0})
                       .Size({0, kPlayHeight});
    UiKit::Label(play, "Label", "PLAY", UiKit::Type::Button, UiStyle::kTextOnAccent,
                 engine::TextAnchor::MiddleCenter)
        .Fill();
    // The pointer is kept while further nodes are added to the tree, so a node has to stay at its
    // address when siblings follow it.
    buttons[i] = &card;
  }
  return buttons;
}

}  // namespace

void BuildMenuScreen(UiNode& manager) {
  auto [screen, canvas] =
      UiKit::Screen(manager, "MenuUIScreen", static_cast<int>(Velmor::GameStateID::Menu));
  Backdrop(canvas);
  // Starts 36 below the top and is 104 high, so it ends at 140, exactly where the tagline starts.
  UiKit::Label(canvas, "Title", "FLAGFALL", UiKit::Type::Title)
      .Place({0, 1}, {UiStyle::kMargin, -36}, {1000, 104});
  UiKit::Label(canvas, "Tagline", "Take all five flags, or outscore the enemy.", UiKit::Type::Body,
               UiStyle::kTextSecondary)
      .Place({0, 1}, {UiStyle::kMargin + 4, -140}, {1000, 36});

  UiNode& panel = Setup(canvas);
  const float width = kPanelWidth - 2 * UiStyle::kPad;
  float top = UiStyle::kPad + kHeadingHeight + UiStyle::kGap;
  // Each control takes the next row of the column.
  const auto next = [&](UiNode& row) {
    // The row hangs by its top edge from the top of the panel. Because top is captured by
    // reference and grows with each call, the order of the calls is the order on the screen.
    row.Anchors({0.5f, 1}, {0.5f, 1}).Pivot({0.5f, 1}).At({0, -top});
    top += UiStyle::kRowHeight + UiStyle::kGap;
  };
  UiNode& assault = UiKit::Toggle(panel, "AssaultModeToggle", "Assault mode", width);
  next(assault);
  UiNode& noVehicles = UiKit::Toggle(panel, "NoVehiclesToggle", "No vehicles", width);
  next(noVehicles);
  // Default settings supply the sliders' starting values, so a changed default in
  // LoadLevelSettings reaches the menu without an edit here.
  const LoadLevelSettings defaults;
  // A slider comes with a row around it. The row is what gets placed in the column, while the
  // slider inside it is returned, since that is what the screen binds.
  const auto slider = [&](const char* name, UiKit::SliderSetup setup) -> UiNode& {
    UiKit::SliderRow row = UiKit::Slider(panel, name, setup, width);
    next(row.row);
    return row.slider;
  };
  UiNode& victory =
      slider("VictoryScoreSlider", {"Score to win", LoadLevelSettings::kMinVictoryScore,
                                    LoadLevelSettings::kMaxVictoryScore, true,
                                    static_cast<float>(defaults.victoryScore)});
  UiNode& bots = slider("BotsCountSlider",
                        {"Bots", LoadLevelSettings::kMinBotsCount, LoadLevelSettings::kMaxBotsCount,
                         true, static_cast<float>(defaults.botsCount)});
  UiNode& balance =
      slider("BotTeamBalanceSlider",
             {"Blue share", LoadLevelSettings::kMinBotTeamBalance,
              LoadLevelSettings::kMaxBotTeamBalance, false, defaults.botTeamBalance, true});
  UiNode& spawn = slider("SpawnTimeSlider", {"Respawn (s)", LoadLevelSettings::kMinSpawnTime,
                                             LoadLevelSettings::kMaxSpawnTime, true,
                                             static_cast<float>(defaults.spawnTime)});

  const auto maps = Cards(canvas);
  // A reference into the screen's own component, so each assignment below changes the tree itself.
  // It is taken once the controls and the cards exist, because every binding needs its node.
  Json& menu = screen.Component("MenuUIScreen");
  menu["_saveLoadLevelSettings"] = true;
  menu["_openMap1"] = UiKit::Ref(*maps[0]);
  menu["_openMap2"] = UiKit::Ref(*maps[1]);
  menu["_assaultMode"] = UiKit::Ref(assault);
  menu["_noVehicles"] = UiKit::Ref(noVehicles);
  menu["_victoryScore"] = UiKit::Ref(victory);
  menu["_botsCount"] = UiKit::Ref(bots);
  menu["_botTeamBalance"] = UiKit::Ref(balance);
  menu["_spawnTime"] = UiKit::Ref(spawn);
}

}  // namespace uigen
