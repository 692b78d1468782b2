// The display's three map views and the screen pointers, on the canvas that changes every
// frame (dots and pointers move), apart from the widgets that change only with the match:
// the corner minimap top-right (with the vehicle minimap in the same frame), the large map
// in the middle on the map action, and the pointers to the five points round the centre.
//
// A view's dot layer is as large as its picture and sits, per map, where the views' placing
// rule (the bounds' centre plus the object's position, scaled, plus the layer's size) puts the
// map's dots on the picture. A centred view holds the player's dot at its middle, and one half
// turn in its frame makes the map's north point up when the player faces north.
#include <array>
#include <filesystem>
#include <string>

#include "BootScreens.h"
#include "UiKit.h"
#include "UiStyle.h"
#include "engine/core/JsonFile.h"

namespace uigen {

namespace {

constexpr int kMaps = 2;
constexpr float kMiniMap = 320;  // the corner frame, square
constexpr float kFrameInset = 8;
constexpr float kLargeMap = 864;
constexpr float kLargePicture = 800;

struct ViewLayout {
  const char* name;
  float picture;  // the picture's size in canvas units, and the dot layer's
  float smallDot;
  float bigDot;
  bool centred;
};

Json Layout(int map) {
  return engine::JsonFile::Read(std::filesystem::path(FLAGFALL_ASSETS_DIR) / "maps" /
                                ("Map" + std::to_string(map)) / "layout.json");
}

// Per map: where the dot layer goes so that its dots land on the picture centred in the view,
// and where a centred view holds its target's dot (the view's middle).
struct Placing {
  Json layerPositions = Json::array();
  Json layerSizes = Json::array();
  Json layerScales = Json::array();
  Json centreOffsets = Json::array();
};

Placing PlacingFor(float w, bool centred) {
  Placing p;
  for (int map = 1; map <= kMaps; ++map) {
    const Json bounds = Layout(map)["bounds"];
    const float x0 = bounds["bottomLeft"][0], z0 = bounds["bottomLeft"][2];
    const float x1 = bounds["topRight"][0], z1 = bounds["topRight"][2];
    const float cx = (x0 + x1) / 2, cz = (z0 + z1) / 2, hx = (x1 - x0) / 2, hz = (z1 - z0) / 2;
    // A dot of the map's centre lands at w * c / h + w from the layer's pivot.
    const float px = -(w * cx / hx + w), pz = -(w * cz / hz + w);
    p.layerPositions.push_back(Json::array({px, pz, 0}));
    p.layerSizes.push_back(Json::array({w, w}));
    p.layerScales.push_back(Json::array({1, 1, 1}));
    p.centreOffsets.push_back(centred ? Json::array({-px, -pz, 0}) : Json::array({0, 0, 0}));
  }
  return p;
}

// A dot is its picture alone: the game's markers carry no caption (the points' letters are
// on their pictures), and a caption object per dot would double what the canvas lays out
// every frame.
UiNode& DotTemplate(UiNode& templates, const std::string& name, float size) {
  return UiKit::Image(templates, name, UiStyle::kText).Size({size, size});
}

// The picture and the dot layer over it, centred in `holder`, and the view's fields for them.
Json MapLayers(UiNode& view, UiNode& holder, const ViewLayout& layout) {
  UiNode& picture = UiKit::Image(holder, "Picture", UiStyle::kText, "maps/Map1/picture.png")
                        .Place({0.5f, 0.5f}, {0, 0}, {layout.picture, layout.picture});
  const Placing placing = PlacingFor(layout.picture, layout.centred);
  UiNode& markers = holder.Child("Markers");
  markers.Place(
      {0.5f, 0.5f},
      {placing.layerPositions[0][0].get<float>(), placing.layerPositions[0][1].get<float>()},
      {layout.picture, layout.picture});
  UiNode& dots = markers.Child("Dots");
  dots.Fill();
  UiNode& templates = view.Child("Templates").Inactive();
  UiNode& small = DotTemplate(templates, "DotSmall", layout.smallDot);
  UiNode& big = DotTemplate(templates, "DotBig", layout.bigDot);
  return {{"type", "MiniMapView"},
          {"parent", UiKit::Ref(dots)},
          {"defaultSprite", "icons/hud_map_soldier.json"},
          {"uiDotSmallPrefab", UiKit::Ref(small)},
          {"uiDotBigPrefab", UiKit::Ref(big)},
          {"_mapImage", UiKit::Ref(picture)},
          {"_mapsSprites", Json::array({"maps/Map1/picture.png", "maps/Map2/picture.png"})},
          {"_mapMarkersPivot", UiKit::Ref(markers)},
          {"_pivotPositions", placing.layerPositions},
          {"_pivotSize", placing.layerSizes},
          {"_pivotScale", placing.layerScales},
          {"_centerOffset", placing.centreOffsets}};
}

// A view that turns with its target: it fills the frame, and its moving layer holds the map.
UiNode& CentredView(UiNode& frame, const ViewLayout& layout) {
  UiNode& view = frame.Child(layout.name);
  view.Fill();
  UiNode& pivot = view.Child("Pivot");
  pivot.Place({0.5f, 0.5f}, {0, 0}, {layout.picture, layout.picture});
  Json fields = MapLayers(view, pivot, layout);
  fields["_pivot"] = UiKit::Ref(pivot);
  return view.Add(std::move(fields));
}

// The corner frame: the minimap on foot and, switched in by the vehicle entry, the vehicle
// minimap, which shows more of the map around a faster player.
UiNode& MiniMapSlot(UiNode& canvas, Json& screen) {
  UiNode& frame = UiKit::Image(canvas, "MiniMapFrame", UiStyle::kPanel, "icons/hud_white.json")
                      .Place({1, 1}, {-UiStyle::kMargin, -UiStyle::kMargin}, {kMiniMap, kMiniMap});
  UiNode& mask = frame.Child("Mask");
  mask.Fill(kFrameInset).Add({{"type", "RectMask2D"}});
  UiNode& north = mask.Child("NorthUp");
  north.Fill().Turn(180);
  screen["MiniMap"] = UiKit::Ref(CentredView(north, {"MiniMap", 1280, 22, 36, true}));
  UiNode& car = CentredView(north, {"CarMiniMap", 640, 18, 30, true});
  car.Inactive();
  screen["CarMiniMap"] = UiKit::Ref(car);
  return frame;
}

// The whole map on the map action, north up, over a tint.
UiNode& LargeMap(UiNode& canvas) {
  UiNode& map = UiKit::Image(canvas, "Map", UiStyle::kTint, "icons/hud_white.json").Fill();
  map.Inactive();
  UiNode& panel = UiKit::Image(map, "Panel", UiStyle::kPanel, "icons/hud_white.json")
                      .Place({0.5f, 0.5f}, {0, 0}, {kLargeMap, kLargeMap});
  return map.Add(MapLayers(map, panel, {"Map", kLargePicture, 20, 36, false}));
}

}  // namespace

UiNode& BuildMapViews(UiNode& canvas, Json& screen) {
  UiNode& pointers = canvas.Child("Waypoints");
  pointers.Fill();
  pointers.Add({{"type", "ScreenWaypointsController"}, {"container", UiKit::Ref(pointers)}});
  MiniMapSlot(canvas, screen);
  screen["Map"] = UiKit::Ref(LargeMap(canvas));
  return pointers;
}

}  // namespace uigen
