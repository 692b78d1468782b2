/*
 * Builds a small scene that shows the toolkit's currency counter, two upgrades to buy and a
 * progress bar, and turns it into JSON text. Build makes the whole tree under one local root, and
 * the helpers return the nodes that later parts must refer to: the counter goes to the currency
 * system, the two cards to the start-up component. References can only be made to nodes that
 * exist, which sets the order of the steps. Text prints what Build returns, and Write stores that
 * text as an asset.
 */
#include "ToolkitGallery.h"

#include "UiKit.h"
#include "UiNode.h"
#include "UiStyle.h"
#include "framework/GameStateID.h"

namespace uigen {

namespace {

constexpr const char* kCoin = "icons/marker_ammo.png";
constexpr const char* kLevelReached = "icons/marker_point_blue.png";
constexpr const char* kLevelAhead = "icons/marker_point_white.png";
constexpr float kCardWidth = 520;
constexpr float kCardHeight = 520;
constexpr float kLevel = 64;

// Filled by position in Build, so a field moved here silently changes the meaning of the offers
// there.
struct Offer {
  const char* name;
  const char* title;
  const char* text;
  int id;
  int levels;
  int price;
  int increaseType;  // 0 multiply, 1 add
  float increase;
};

// A framework root with one state whose system keeps the currency.
void Framework(UiNode& root, const UiNode& counter) {
  // The counter is only referred to, so it must already be in the tree.
  root.Add({{"type", "Bootstrap"}});
  // The one state's number is used three times: as the first state, as the whole order of states,
  // and as the id of the state's node. All three have to agree for the state to be found.
  const int menu = static_cast<int>(Velmor::GameStateID::Menu);
  root.Add({{"type", "GameStateInstaller"},
            {"useArray", false},
            {"firstGameState", menu},
            {"gameStatesOrder", Json::array({menu})}});
  root.Add({{"type", "PlayerDataInstaller"}});
  root.Add({{"type", "InjectionsInstaller"}});
  // The currency system is placed beneath the state's node, so it belongs to that state. Its
  // resource type 0 is the one the cards name as _paymentResource.
  UiNode& state = root.Child("States").Child("Menu");
  state.Add({{"type", "GameStateComponent"}, {"id", menu}});
  // A gallery starts with money to try the items with.
  state.Child("ResourcesSystem")
      .Add({{"type", "ResourcesSystem"},
            {"_resources", Json::array({{{"Type", 0}, {"Counter", UiKit::Ref(counter)}}})},
            {"_testMode", true},
            {"_testResourcesCounts", Json::array({500})}});
}

// Returns the panel and not the number's label, because the ResourceCounter component is on the
// panel.
UiNode& Counter(UiNode& canvas) {
  UiNode& panel = UiKit::Panel(canvas, "BanknotesCounter")
                      .Place({1, 1}, {-UiStyle::kMargin, -UiStyle::kMargin}, {320, 96});
  UiNode& icon =
      UiKit::Image(panel, "Icon", "#FFFFFF").Place({0, 0.5f}, {UiStyle::kGap, 0}, {64, 64});
  UiNode& value = UiKit::Label(panel, "Value", "0", UiKit::Type::Hud, UiStyle::kText,
                               engine::TextAnchor::MiddleRight)
                      .Fill(UiStyle::kGap);
  panel.Add({{"type", "ResourceCounter"},
             {"_text", UiKit::Ref(value)},
             {"_image", UiKit::Ref(icon)},
             {"_icon", kCoin}});
  return panel;
}

// An item bought level by level: its name, what it does, its levels as icons, and the button
// with the next level's price.
UiNode& Card(UiNode& row, const Offer& offer, float x) {
  UiNode& card =
      UiKit::Panel(row, offer.name).Place({0.5f, 0.5f}, {x, 0}, {kCardWidth, kCardHeight});
  UiKit::Label(card, "Title", offer.title, UiKit::Type::Heading)
      .Row(UiStyle::kPad, 56, UiStyle::kPad);
  UiKit::Label(card, "Text", offer.text, UiKit::Type::Body, UiStyle::kTextSecondary,
               engine::TextAnchor::UpperLeft)
      .Row(UiStyle::kPad + 56 + UiStyle::kGap, 120, UiStyle::kPad);
  UiNode& levels = card.Child("Levels");
  // One gap fewer than there are icons: five levels take 5 * 64 plus four grid steps. An offer
  // needs at least one level, as with none the width would be negative.
  const float width = offer.levels * kLevel + (offer.levels - 1) * UiStyle::kGrid;
  // Measured from the card's bottom: a padding, the button's height and another padding, which
  // puts the icons just above the buy button.
  levels.Place({0.5f, 0}, {0, 2 * UiStyle::kPad + UiStyle::kButtonHeight}, {width, kLevel});
  Json items = Json::array();
  for (int i = 0; i < offer.levels; ++i) {
    // Node names count from 1 while positions count from 0. Every icon starts as not yet reached,
    // and they are listed from left to right, so the order of the list is the order of the levels.
    UiNode& level = UiKit::Image(levels, "Level" + std::to_string(i + 1), "#FFFFFF", kLevelAhead)
                        .Place({0, 0.5f}, {i * (kLevel + UiStyle::kGrid), 0}, {kLevel, kLevel});
    items.push_back(UiKit::Ref(level));
  }
  // Added first, because the next component refers to a canvas group on this same node.
  levels.Add({{"type", "CanvasGroup"}});
  levels.Add({{"type", "ProgressBarWithItems"},
              {"_canvasGroup", UiKit::Ref(levels)},
              {"_items", std::move(items)},
              {"_unlockedItemIcon", kLevelReached},
              {"_lockedItemIcon", kLevelAhead}});
  // Rows are measured from the top, so the padding and the button's own height are taken off the
  // card's height to stand it at the bottom. Its caption is left empty for the price.
  UiNode& buy =
      UiKit::Button(card, std::string("Buy") + offer.name + "Button", "", UiKit::Tone::Accent)
          .Row(kCardHeight - UiStyle::kPad - UiStyle::kButtonHeight, UiStyle::kButtonHeight,
               UiStyle::kPad);
  // The label is made inside UiKit::Button, so it is reached by its path. The key Button has no
  // leading underscore, unlike the others.
  buy.Add({{"type", "ButtonBuy"}, {"_text", buy.Path() + "/Label"}, {"Button", UiKit::Ref(buy)}});
  // The highest level and the number of icons both come from offer.levels, so the bar is full just
  // when the last level is bought.
  card.Add({{"type", "OrvessaStudio::UpgradableItem"},
            {"_buttonBuy", UiKit::Ref(buy)},
            {"_usePriceText", true},
            {"_buttonTextAfterMaxUpgrade", "MAX"},
            {"_useProgressBar", true},
            {"_progressBar", UiKit::Ref(levels)},
            {"_id", offer.id},
            {"_maxUpgradeLevel", offer.levels},
            {"_price", offer.price},
            {"_paymentResource", 0},
            {"_increasePriceAfterUpgrade", true},
            {"_increaseType", offer.increaseType},
            {"_increaseValue", offer.increase}});
  return card;
}

// A bar cut from the right, with its value and maximum printed.
void Bar(UiNode& row, float x) {
  UiNode& card = UiKit::Panel(row, "Health").Place({0.5f, 0.5f}, {x, 0}, {kCardWidth, kCardHeight});
  UiKit::Label(card, "Title", "PROGRESS BAR", UiKit::Type::Heading)
      .Row(UiStyle::kPad, 56, UiStyle::kPad);
  UiKit::Label(card, "Text", "A line cut from the right, its value printed beside it.",
               UiKit::Type::Body, UiStyle::kTextSecondary, engine::TextAnchor::UpperLeft)
      .Row(UiStyle::kPad + 56 + UiStyle::kGap, 120, UiStyle::kPad);
  // The track stands one padding above the card's bottom, and the value's row one gap above the
  // track.
  UiNode& track = UiKit::Image(card, "Track", UiStyle::kControlTrack)
                      .Row(kCardHeight - UiStyle::kPad - 48, 48, UiStyle::kPad);
  UiNode& line = UiKit::Image(track, "Line", UiStyle::kGood).Fill();
  UiNode& value =
      UiKit::Label(card, "Value", "", UiKit::Type::Button, UiStyle::kText,
                   engine::TextAnchor::MiddleRight)
          .Row(kCardHeight - UiStyle::kPad - 48 - UiStyle::kGap - 48, 48, UiStyle::kPad);
  line.Add({{"type", "CanvasGroup"}});
  // Placed on the coloured line and not on the track, as the line is the part that gets shorter.
  // With 75 of 100, the format gives 75/100.
  line.Add({{"type", "ProgressBar"},
            {"_canvasGroup", UiKit::Ref(line)},
            {"_useText", true},
            {"_text", UiKit::Ref(value)},
            {"_isHealthBar", true},
            {"_textFormat", "{0}/{1}"},
            {"_maxValue", 100},
            {"_value", 75}});
}

}  // namespace

engine::Json ToolkitGallery::Build() {
  // The root lives only as long as this call. All the references below point into it, and the JSON
  // returned at the end is a copy that no longer needs it.
  UiNode root("Toolkit");
  UiNode& canvas = root.Child("Canvas");
  canvas.Fill();
  canvas.Add({{"type", "Canvas"}, {"_referenceResolution", Json::array({1920, 1080})}});
  UiKit::Image(canvas, "Backdrop", "#0B0F14").Fill();
  UiKit::Label(canvas, "Title", "TOOLKIT", UiKit::Type::Title)
      .Place({0, 1}, {UiStyle::kMargin, -UiStyle::kMargin}, {800, 112});
  UiKit::Label(canvas, "Tagline", "Currency, priced upgrades and progress bars", UiKit::Type::Body,
               UiStyle::kTextSecondary)
      .Place({0, 1}, {UiStyle::kMargin, -(UiStyle::kMargin + 112)}, {1000, 48});
  const UiNode& counter = Counter(canvas);
  UiNode& row = canvas.Child("Offers");
  // Stretched over the canvas, made 160 shorter and moved down by 80. That takes the whole 160 off
  // the top, for the title, and leaves the bottom edge where it was.
  row.Anchors({0, 0}, {1, 1}).At({0, -80}).Size({0, -160});
  // A card's width and two gaps. Cards centred at -step, 0 and step therefore have two gaps
  // between neighbours.
  const float step = kCardWidth + UiStyle::kGap * 2;
  // Type 0 multiplies, so the prices run 100, 150, 225. The 500 at the start pays for those three
  // levels, 475 in all, but not for a fourth.
  const UiNode& backpack =
      Card(row,
           {"Backpack", "BACKPACK", "Carries more. Each level costs half as much again.", 1, 5, 100,
            0, 1.5f},
           -step);
  // Type 1 adds, so the three levels cost 50, 75 and 100.
  const UiNode& boots =
      Card(row, {"Boots", "BOOTS", "Runs faster. Each level costs 25 more.", 2, 3, 50, 1, 25}, 0);
  Bar(row, step);

  // The save store first, as the start-up component is created; the items at its first frame.
  UiNode& save = root.Child("SaveSystem").Add({{"type", "SaveSystem"}});
  // The bar is in neither list, as it is not an item to buy. Another card would have to join the
  // second list to be initialised with these two.
  root.Child("Startup").Add(
      {{"type", "Mirevale::Scripts::Systems::Bootstrap"},
       {"_scriptsToInitializeOnAwake", Json::array({UiKit::Ref(save)})},
       {"_scriptsToInitializeOnStart", Json::array({UiKit::Ref(backpack), UiKit::Ref(boots)})}});
  Framework(root, counter);
  return {{"name", "Toolkit"}, {"objects", Json::array({root.ToJson()})}};
}

// Indented by one space and ended with a line break, so the asset is a readable text file that
// compares line by line.
std::string ToolkitGallery::Text() {
  return Build().dump(1) + "\n";
}

void ToolkitGallery::Write(const std::filesystem::path& assets) {
  UiKit::WriteAsset(assets, kAsset, Text());
}

}  // namespace uigen
