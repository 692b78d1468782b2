// The heads-up display's own widgets, on the canvas that changes only when the match does:
// health bottom-left and the gun with its ammunition bottom-right, both low enough to leave the
// touch controls their corners; the two teams' score bars meeting at the top centre with the
// points held and the five points' letters under them, the flag indicator below those; the
// crosshair, the hit marker and the pick-up note in the middle.
//
// Pictures come from the display's one sheet and panels are its white square tinted, so the
// canvas draws in a few batches; every text is bold.
#include <array>
#include <string>

#include "BootScreens.h"
#include "UiKit.h"
#include "UiStyle.h"

namespace uigen {

namespace {

constexpr const char* kWhite = "icons/hud_white.json";
constexpr std::array<const char*, 5> kLetters = {"A", "B", "C", "D", "E"};

// The widgets' rows, in canvas units.
constexpr float kStatusHeight = 88;
constexpr float kBottom = 48;  // the status strips sit on the safe margin, under the controls
constexpr float kBarWidth = 300;
constexpr float kBarHeight = 20;
constexpr float kScoreWidth = 124;
constexpr float kScoreTop = 48;
constexpr float kScoreRow = 52;
constexpr float kLetterSize = 40;
constexpr float kLetterGap = 8;
constexpr float kPointsRow = 48;
constexpr float kScoreHeight = kScoreRow + kPointsRow + 16;

std::string Picture(const std::string& name) {
  return "icons/hud_" + name + ".json";
}

// A panel behind HUD figures: the sheet's white in the panel colour, never in a finger's way.
UiNode& Backdrop(UiNode& parent, const std::string& name) {
  return UiKit::Image(parent, name, UiStyle::kPanel, kWhite);
}

// A widget shown and hidden through its canvas group, hidden to start with.
UiNode& HiddenElement(UiNode& parent, const std::string& name, Json element) {
  UiNode& node = parent.Child(name);
  node.Add({{"type", "CanvasGroup"},
            {"_alpha", 0},
            {"_interactable", false},
            {"_blocksRaycasts", false}});
  element["_canvasGroup"] = UiKit::Ref(node);
  return node.Add(std::move(element));
}

UiNode& Figure(UiNode& parent, const std::string& name, const std::string& text, UiKit::Type type,
               engine::TextAnchor alignment) {
  return UiKit::Label(parent, name, text, type, UiStyle::kText, alignment, true);
}

// One team's bar: a dark track and its fill growing from the middle of the screen outwards,
// with the kills against the victory score at its outer end.
UiNode& TeamBar(UiNode& score, const std::string& team, const char* color, bool blue) {
  const float side = blue ? -1 : 1;
  UiNode& track = Backdrop(score, team + "Bar")
                      .Place({0.5f, 1}, {side * (kBarWidth / 2 + 6), -(kScoreRow - kBarHeight) / 2},
                             {kBarWidth, kBarHeight});
  track.Pivot({0.5f, 1});
  UiNode& fill = UiKit::Image(track, "Fill", color, kWhite).Fill(3);
  Json& image = fill.Component("UiImage");
  image["_type"] = 1;        // filled
  image["_fillMethod"] = 0;  // horizontal
  image["_fillOrigin"] = blue ? 1 : 0;
  image["_fillAmount"] = 0;
  UiNode& kills = Figure(score, team + "Score", "0/0", UiKit::Type::Button,
                         blue ? engine::TextAnchor::MiddleRight : engine::TextAnchor::MiddleLeft)
                      .Place({0.5f, 1}, {side * (kBarWidth + 12 + kScoreWidth / 2), 0},
                             {kScoreWidth, kScoreRow});
  kills.Pivot({0.5f, 1});
  return track.Add({{"type", "ProgressBar"},
                    {"_setImageManually", true},
                    {"_image", UiKit::Ref(fill)},
                    {"_useText", true},
                    {"_text", UiKit::Ref(kills)},
                    {"_isHealthBar", true},
                    {"_textFormat", "{0}/{1}"},
                    {"_maxValue", 1},
                    {"_value", 0}});
}

// The points a team holds: a flag in the team's colour and the count.
UiNode& PointsHeld(UiNode& score, const std::string& team, const char* color, bool blue) {
  const float side = blue ? -1 : 1;
  const float letters = kLetters.size() * kLetterSize + (kLetters.size() - 1) * kLetterGap;
  UiNode& held = score.Child(team + "Points");
  held.Place({0.5f, 1}, {side * (letters / 2 + 24 + 56), -kScoreRow}, {112, kPointsRow})
      .Pivot({0.5f, 1});
  UiKit::Image(held, "Flag", color, Picture("flag"))
      .Place({blue ? 0.0f : 1.0f, 0.5f}, {0, 0}, {36, 36});
  UiNode& count = Figure(held, "Count", "0", UiKit::Type::Button,
                         blue ? engine::TextAnchor::MiddleRight : engine::TextAnchor::MiddleLeft)
                      .Place({blue ? 1.0f : 0.0f, 0.5f}, {0, 0}, {64, kPointsRow});
  return held.Add({{"type", "Counter"}, {"_text", UiKit::Ref(count)}, {"_textFormat", "{0}"}});
}

// A to E in their owners' colours, the letter drawn on the sheet's disc.
UiNode& PointLetters(UiNode& score) {
  const float width = kLetters.size() * kLetterSize + (kLetters.size() - 1) * kLetterGap;
  UiNode& bar = score.Child("PointLetters");
  bar.Place({0.5f, 1}, {0, -kScoreRow}, {width, kPointsRow}).Pivot({0.5f, 1});
  Json fields = {{"type", "ControlPointsBar"}};
  for (std::size_t i = 0; i < kLetters.size(); ++i) {
    UiNode& item = UiKit::Image(bar, std::string("Point") + kLetters[i], UiStyle::kNeutral,
                                Picture(std::string("point_") + kLetters[i]))
                       .Place({0, 0.5f}, {static_cast<float>(i) * (kLetterSize + kLetterGap), 0},
                              {kLetterSize, kLetterSize});
    item.Add({{"type", "ControlPointItem"},
              {"_image", UiKit::Ref(item)},
              {"_white", UiStyle::kNeutral},
              {"_blue", UiStyle::kBlue},
              {"_red", UiStyle::kRed}});
    fields["_controlPoint" + std::string(kLetters[i])] = UiKit::Ref(item);
  }
  return bar.Add(std::move(fields));
}

UiNode& ScoreBar(UiNode& canvas, Json& screen) {
  const float width = 2 * (kBarWidth + 12 + kScoreWidth) + 2 * UiStyle::kPad;
  UiNode& score =
      Backdrop(canvas, "ScoreBar").Place({0.5f, 1}, {0, -kScoreTop}, {width, kScoreHeight});
  UiNode& blue = TeamBar(score, "Blue", UiStyle::kBlue, true);
  UiNode& red = TeamBar(score, "Red", UiStyle::kRed, false);
  UiNode& bluePoints = PointsHeld(score, "Blue", UiStyle::kBlue, true);
  UiNode& redPoints = PointsHeld(score, "Red", UiStyle::kRed, false);
  screen["_controlPointsBar"] = UiKit::Ref(PointLetters(score));
  return score.Add({{"type", "MatchProgressBar"},
                    {"_blueProgressBar", UiKit::Ref(blue)},
                    {"_redProgressBar", UiKit::Ref(red)},
                    {"_blueFlagsCounter", UiKit::Ref(bluePoints)},
                    {"_redFlagsCounter", UiKit::Ref(redPoints)}});
}

// While the player raises a flag: under the score bar, folding open.
UiNode& FlagsBar(UiNode& canvas) {
  UiNode& bar = HiddenElement(canvas, "FlagsBar", {{"type", "FlagsBar"}});
  bar.Place({0.5f, 1}, {0, -(kScoreTop + kScoreHeight + 16)}, {360, 56});
  bar.Add(
      {{"type", "Animator"}, {"_controller", "animation/controllers/flags_bar.controller.json"}});
  bar.Component("FlagsBar")["_animator"] = UiKit::Ref(bar);
  Backdrop(bar, "Back").Fill();
  UiKit::Image(bar, "Flag", UiStyle::kBlue, Picture("flag"))
      .Place({0, 0.5f}, {UiStyle::kGap, 0}, {36, 36});
  Figure(bar, "Caption", "CAPTURING", UiKit::Type::Button, engine::TextAnchor::MiddleCenter)
      .Fill()
      .At({24, 0})
      .Size({-48, 0});
  return bar;
}

// Health bottom-left, the gun and its rounds bottom-right.
UiNode& PlayerState(UiNode& canvas) {
  UiNode& state = canvas.Child("PlayerState");
  state.Fill();
  UiNode& health =
      Backdrop(state, "Health").Place({0, 0}, {UiStyle::kMargin, kBottom}, {232, kStatusHeight});
  UiKit::Image(health, "Icon", UiStyle::kText, Picture("health"))
      .Place({0, 0.5f}, {UiStyle::kGap, 0}, {48, 48});
  UiNode& count = Figure(health, "Count", "100", UiKit::Type::Hud, engine::TextAnchor::MiddleRight)
                      .Fill()
                      .At({-UiStyle::kGap / 2, 0})
                      .Size({-UiStyle::kGap, 0});

  UiNode& gun =
      Backdrop(state, "Weapon").Place({1, 0}, {-UiStyle::kMargin, kBottom}, {464, kStatusHeight});
  UiNode& icon =
      UiKit::Image(gun, "Icon", UiStyle::kText).Place({0, 0.5f}, {UiStyle::kGap, 0}, {168, 63});
  // Off until the gun gives it a picture.
  Json& image = icon.Component("UiImage");
  image["enabled"] = false;
  image["_preserveAspect"] = true;
  UiNode& ammo = Figure(gun, "Ammo", "", UiKit::Type::Hud, engine::TextAnchor::MiddleRight)
                     .Fill()
                     .At({-UiStyle::kGap / 2, 0})
                     .Size({-UiStyle::kGap, 0});
  return state.Add({{"type", "PlayerStateBar"},
                    {"_healthCount", UiKit::Ref(count)},
                    {"_weaponIcon", UiKit::Ref(icon)},
                    {"_ammo", UiKit::Ref(ammo)},
                    {"_useColors", true},
                    {"_color0", UiStyle::kGood},
                    {"_color1", UiStyle::kAccent},
                    {"_color2", UiStyle::kBad}});
}

// The rounds a box gave, under the crosshair.
void AmmoNote(UiNode& canvas) {
  UiNode& note =
      HiddenElement(canvas, "AmmoPickedUpNotification", {{"type", "AmmoPickedUpNotification"}});
  note.Place({0.5f, 0.5f}, {0, -144}, {200, 56});
  note.Add({{"type", "Animator"},
            {"_controller", "animation/controllers/ammo_pickup_note.controller.json"}});
  UiKit::Image(note, "Icon", UiStyle::kText, Picture("ammo")).Place({0, 0.5f}, {0, 0}, {48, 48});
  Figure(note, "Plus", "+", UiKit::Type::Button, engine::TextAnchor::MiddleLeft)
      .Place({0, 0.5f}, {56, 0}, {32, 56});
  UiNode& count = Figure(note, "Count", "", UiKit::Type::Button, engine::TextAnchor::MiddleLeft)
                      .Place({0, 0.5f}, {84, 0}, {116, 56});
  Json& element = note.Component("AmmoPickedUpNotification");
  element["_animator"] = UiKit::Ref(note);
  element["_text"] = UiKit::Ref(count);
}

}  // namespace

void BuildHud(UiNode& canvas, Json& screen) {
  // The sheet's cross carries its own dark outline.
  UiNode& crosshair = UiKit::Image(canvas, "Crosshair", UiStyle::kText, Picture("crosshair"))
                          .Place({0.5f, 0.5f}, {0, 0}, {64, 64});
  screen["_crosshair"] = UiKit::Ref(crosshair);
  UiNode& hit = HiddenElement(canvas, "HitMarker", {{"type", "HitMarker"}, {"_showingTime", 0.4}});
  UiKit::Image(hit, "Mark", UiStyle::kText, Picture("hit_marker")).Fill();
  hit.Place({0, 0}, {0, 0}, {72, 72}).Pivot({0.5f, 0.5f});
  screen["_hitMarker"] = UiKit::Ref(hit);
  screen["_matchProgressBar"] = UiKit::Ref(ScoreBar(canvas, screen));
  screen["_flagsBar"] = UiKit::Ref(FlagsBar(canvas));
  screen["_playerStateBar"] = UiKit::Ref(PlayerState(canvas));
  AmmoNote(canvas);
  UiNode& useIt = HiddenElement(canvas, "UseIt", {{"type", "UseIt"}});
  useIt.Place({0.5f, 0.5f}, {0, 120}, {240, 56});
  Figure(useIt, "Label", "USE", UiKit::Type::Button, engine::TextAnchor::MiddleCenter).Fill();
  screen["UseIt"] = UiKit::Ref(useIt);
}

}  // namespace uigen
