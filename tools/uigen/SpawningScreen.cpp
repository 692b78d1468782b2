// The spawning screen: the control-point bar across the top, the spawn map left of centre with
// a marker on every point, the loadout as four cards in a column at the right and the deploy
// button under them, over the map's preview camera.
#include <array>
#include <cmath>
#include <filesystem>

#include "BootScreens.h"
#include "Source/Scripts/UI/SpawningUIScreen.h"
#include "UiKit.h"
#include "UiStyle.h"
#include "engine/core/JsonFile.h"
#include "framework/GameStateID.h"

namespace uigen {

namespace {

constexpr float kColumnWidth = 480;
constexpr float kCardHeight = 112;
constexpr float kCardGap = 16;
constexpr float kHeadingHeight = 56;
constexpr float kIconWidth = 144;
constexpr float kTopRow = 72;
constexpr float kBarItem = 72;
constexpr float kBarGap = 16;
// The map fits a 21:9 phone's height under the top row; the picture sits in it, padded.
constexpr float kMapPanel = 712;
constexpr float kMapPad = 24;
constexpr float kPicture = kMapPanel - 2 * kMapPad;
constexpr float kMarker = 72;
constexpr float kLegendDot = 32;

constexpr std::array<const char*, 5> kLetters = {"A", "B", "C", "D", "E"};
// In the order of the loadout kinds.
constexpr std::array<const char*, 4> kKinds = {"PRIMARY", "SIDEARM", "LAUNCHER", "THROWN"};
constexpr int kMaps = 2;
constexpr const char* kDot = "icons/marker_point_white.png";

// A map's layout as its generator wrote it.
Json Layout(int map) {
  return engine::JsonFile::Read(std::filesystem::path(FLAGFALL_ASSETS_DIR) / "maps" /
                                ("Map" + std::to_string(map)) / "layout.json");
}

// Where each point of each map is on its picture: by point id, then by map.
std::array<Json, kLetters.size()> MarkerPositions() {
  std::array<Json, kLetters.size()> positions;
  positions.fill(Json::array());
  for (int map = 1; map <= kMaps; ++map) {
    const Json layout = Layout(map);
    const float size = layout["size"];
    for (const Json& point : layout["controlPoints"]) {
      const std::size_t id = point["id"];
      const float x = point["center"][0], z = point["center"][2];
      // The picture is the map from above, north (+z) up.
      positions.at(id).push_back(
          Json::array({std::lround(x / size * kPicture), std::lround(z / size * kPicture), 0}));
    }
  }
  return positions;
}

const char* StartColor(const std::string& owner) {
  return owner == "Blue" ? UiStyle::kBlue : owner == "Red" ? UiStyle::kRed : UiStyle::kNeutral;
}

Json OwnerColors(Json fields) {
  fields["_white"] = UiStyle::kNeutral;
  fields["_blue"] = UiStyle::kBlue;
  fields["_red"] = UiStyle::kRed;
  return fields;
}

// The letter on a mark or marker, legible on every owner's colour.
void Letter(UiNode& parent, const char* letter) {
  UiKit::Label(parent, "Letter", letter, UiKit::Type::Button, UiStyle::kText,
               engine::TextAnchor::MiddleCenter, true)
      .Fill();
}

// A to E, in the colours the maps start with until the first deploy takes over.
UiNode& ControlPointsBar(UiNode& canvas) {
  const float width = kLetters.size() * kBarItem + (kLetters.size() - 1) * kBarGap;
  UiNode& bar = canvas.Child("ControlPointsBar");
  bar.Place({0.5f, 1}, {0, -UiStyle::kMargin}, {width, kTopRow});
  const Json layout = Layout(1);
  const Json& points = layout["controlPoints"];
  Json fields = {{"type", "ControlPointsBar"}};
  for (std::size_t i = 0; i < kLetters.size(); ++i) {
    const std::string name = std::string("ControlPoint") + kLetters[i];
    UiNode& item = UiKit::Image(bar, name, StartColor(points.at(i)["owner"]), kDot)
                       .Place({0, 0.5f}, {static_cast<float>(i) * (kBarItem + kBarGap), 0},
                              {kBarItem, kBarItem});
    item.Add(OwnerColors({{"type", "ControlPointItem"}, {"_image", UiKit::Ref(item)}}));
    Letter(item, kLetters[i]);
    fields["_controlPoint" + std::string(kLetters[i])] = UiKit::Ref(item);
  }
  return bar.Add(std::move(fields));
}

// The picture with one marker per point, placed by the screen for the map being played.
UiNode& SpawnMap(UiNode& canvas) {
  // The room left of the loadout column, under the top row; the map sits in its middle.
  const float left = UiStyle::kMargin;
  const float right = UiStyle::kMargin + kColumnWidth + 2 * UiStyle::kGap;
  const float top = UiStyle::kMargin + kTopRow + UiStyle::kGap;
  const float bottom = UiStyle::kMargin;
  UiNode& area = canvas.Child("MapArea");
  area.Anchors({0, 0}, {1, 1})
      .At({(left - right) / 2, (bottom - top) / 2})
      .Size({-(left + right), -(top + bottom)});
  UiNode& panel =
      UiKit::Panel(area, "SpawnMap").Place({0.5f, 0.5f}, {0, 0}, {kMapPanel, kMapPanel});
  UiNode& picture = UiKit::Image(panel, "Picture", "#FFFFFF", "maps/Map1/picture.png")
                        .Place({0.5f, 0.5f}, {0, 0}, {kPicture, kPicture});
  const auto positions = MarkerPositions();
  Json markers = Json::array();
  for (std::size_t id = 0; id < kLetters.size(); ++id) {
    UiNode& marker = UiKit::Image(picture, std::string("SpawnMarker") + kLetters[id],
                                  UiStyle::kNeutral, kDot, true)
                         .Anchors({0, 0}, {0, 0})
                         .At({positions[id][0][0].get<float>(), positions[id][0][1].get<float>()})
                         .Size({kMarker, kMarker});
    marker.Add(
        {{"type", "Button"}, {"_colors", UiKit::Colors()}, {"_targetGraphic", UiKit::Ref(marker)}});
    Letter(marker, kLetters[id]);
    // Over the marker, pointing at it, while it is the chosen point.
    UiNode& selected = UiKit::Label(marker, "Selected", "\u25BC", UiKit::Type::Hud,
                                    UiStyle::kAccent, engine::TextAnchor::MiddleCenter, true)
                           .Place({0.5f, 1}, {0, 56}, {kMarker, kMarker});
    selected.Component("Text")["enabled"] = false;
    marker.Add(OwnerColors({{"type", "SpawnPointMarker"},
                            {"_rect", UiKit::Ref(marker)},
                            {"_image", UiKit::Ref(marker)},
                            {"_button", UiKit::Ref(marker)},
                            {"_selected", UiKit::Ref(selected)},
                            {"_type", 0},
                            {"_id", id},
                            {"_positions", positions[id]}}));
    markers.push_back(UiKit::Ref(marker));
  }
  return panel.Add(
      {{"type", "SpawnPointMap"},
       {"_spawnPointMarker", std::move(markers)},
       {"_map", UiKit::Ref(picture)},
       {"_mapsSprites", Json::array({"maps/Map1/picture.png", "maps/Map2/picture.png"})}});
}

// What the markers' colours mean, under the title.
void Legend(UiNode& canvas) {
  UiNode& legend = canvas.Child("Legend");
  constexpr float kRow = 40;
  legend.Place({0, 1}, {UiStyle::kMargin, -(UiStyle::kMargin + kTopRow + UiStyle::kGap)},
               {320, 3 * kRow + 2 * 8});
  const struct {
    const char* name;
    const char* color;
    const char* text;
  } rows[] = {{"Yours", UiStyle::kBlue, "Yours: tap to deploy"},
              {"Enemy", UiStyle::kRed, "Enemy"},
              {"Neutral", UiStyle::kNeutral, "Neutral"}};
  float top = 0;
  for (const auto& row : rows) {
    UiNode& line = legend.Child(row.name).Row(top, kRow);
    UiKit::Image(line, "Dot", row.color, kDot).Place({0, 0.5f}, {0, 0}, {kLegendDot, kLegendDot});
    UiKit::Label(line, "Text", row.text, UiKit::Type::Small, UiStyle::kText,
                 engine::TextAnchor::MiddleLeft, true)
        .Anchors({0, 0}, {1, 1})
        .Pivot({0, 0.5f})
        .At({kLegendDot + 16, 0})
        .Size({-(kLegendDot + 16), 0});
    top += kRow + 8;
  }
}

// The four cards of the chosen weapons, on a panel of their own that the countdown hides.
UiNode& Loadout(UiNode& canvas, Json& names, Json& icons) {
  const float columnHeight = kHeadingHeight + UiStyle::kGap + 4 * kCardHeight + 3 * kCardGap;
  UiNode& loadout = canvas.Child("Loadout");
  loadout.Place({1, 1}, {-UiStyle::kMargin, -UiStyle::kMargin}, {kColumnWidth, columnHeight});
  loadout.Add({{"type", "CanvasGroup"}});
  loadout.Add({{"type", "PreviewWeaponsUIPanel"}, {"_canvasGroup", UiKit::Ref(loadout)}});
  UiKit::Label(loadout, "Heading", "LOADOUT", UiKit::Type::Heading, UiStyle::kText,
               engine::TextAnchor::MiddleLeft, true)
      .Row(0, kHeadingHeight);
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
  return loadout;
}

}  // namespace

void BuildSpawningScreen(UiNode& manager) {
  auto [screen, canvas] =
      UiKit::Screen(manager, "SpawningUIScreen", static_cast<int>(Velmor::GameStateID::Spawning));
  UiKit::Label(canvas, "Title", "DEPLOYMENT", UiKit::Type::Heading, UiStyle::kText,
               engine::TextAnchor::MiddleLeft, true)
      .Place({0, 1}, {UiStyle::kMargin, -UiStyle::kMargin}, {560, kTopRow});
  UiNode& bar = ControlPointsBar(canvas);
  Legend(canvas);
  SpawnMap(canvas);
  Json names = Json::array();
  Json icons = Json::array();
  UiNode& loadout = Loadout(canvas, names, icons);

  UiNode& deploy =
      UiKit::Button(canvas, "DeployButton", SpawningUIScreen::kDeployCaption, UiKit::Tone::Accent)
          .Place({1, 0}, {-UiStyle::kMargin, UiStyle::kMargin},
                 {kColumnWidth, UiStyle::kMainButtonHeight});

  Json& spawning = screen.Component("SpawningUIScreen");
  spawning["_weaponNames"] = std::move(names);
  spawning["_weaponIcons"] = std::move(icons);
  spawning["_previewWeapon"] = UiKit::Ref(loadout);
  spawning["_deploy"] = UiKit::Ref(deploy);
  spawning["_deployText"] = deploy.Path() + "/Label";
  spawning["_controlPointsBar"] = UiKit::Ref(bar);
}

}  // namespace uigen
