// The toolkit's currency, priced upgrades and save store, in its gallery scene.
#include <gtest/gtest.h>

#include "ToolkitScene.h"
#include "engine/storage/JsonRecord.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "framework/Bootstrap.h"
#include "framework/PlayerData.h"
#include "toolkit/ProgressBarWithItems.h"
#include "toolkit/ResourcesSystem.h"
#include "toolkit/SaveSystem.h"
#include "toolkit/UpgradableItem.h"

namespace {

using OrvessaStudio::ResourceType;

// Follows the button's own Label child to its Text. Find throws when no object has the button's
// name, but the later steps are dereferenced unchecked, so a button passed here must have that
// child and component.
std::string Label(ToolkitScene& s, const std::string& button) {
  return s.Find(button)
      .transform()
      .Find("Label")
      ->gameObject()
      .GetComponent<engine::Text>()
      ->text();
}

// Looked up through the scene's own world on each call, so a test that builds several scenes never
// mixes their balances.
OrvessaStudio::ResourcesSystem& Resources(ToolkitScene& s) {
  return *OrvessaStudio::ResourcesSystem::Instance(*s.world);
}

// The balance runs 500 - 480 = 20, then 20 - 50 = -30, which must come out as 0: an overdraw is
// cut off at zero, not refused with the 20 left standing.
TEST(Currency, AnAmountNeverGoesBelowZeroAndTheCounterShowsIt) {
  ToolkitScene s;
  OrvessaStudio::ResourcesSystem& resources = Resources(s);
  EXPECT_EQ(resources.GetResourceCount(ResourceType::Banknotes), 500)
      << "the gallery's test amount";
  resources.AddResourceCount(ResourceType::Banknotes, -480);
  resources.AddResourceCount(ResourceType::Banknotes, -50);
  EXPECT_EQ(resources.GetResourceCount(ResourceType::Banknotes), 0);
  EXPECT_EQ(s.Find("BanknotesCounter")
                .transform()
                .Find("Value")
                ->gameObject()
                .GetComponent<engine::Text>()
                ->text(),
            "0");
  // No frame runs between the spending and this read, so the change itself must write the record.
  // The expected array [0] holds the clamped amount, not -30.
  const auto stored = engine::Json::parse(s.world->prefs().GetString("saveKey").value_or("{}"));
  EXPECT_EQ(stored["ResourcesCounts"], engine::Json::array({0})) << "saved";
  // Nothing bought with nothing: the price stays, no level is gained.
  s.Press("BuyBackpackButton");
  // The press goes through the real button with a balance of 0 against a price of 100, so both the
  // level and the label must stay as they were.
  EXPECT_EQ(s.Get<OrvessaStudio::UpgradableItem>("Backpack").UpgradeLevel(), 0);
  EXPECT_EQ(Label(s, "BuyBackpackButton"), "100");
}

// The prices after each level: multiplied (100, 150, 225, 337) or added to (50, 75, 100), each
// step truncated; the item-icon bar shows the levels; the top level reads MAX and sells nothing.
TEST(PricedUpgrade, EachLevelCostsWhatItsIncreaseSaysAndTheLastReadsMax) {
  ToolkitScene s;
  // With the scene's 500 this makes 10500, well above the 1317 for the Backpack's levels and the
  // 225 for the Boots', so no purchase fails for lack of money.
  Resources(s).AddResourceCount(ResourceType::Banknotes, 10000);
  struct Case {
    const char* item;
    std::vector<int> prices;  // before each level
  };
  // Each price grows from the truncated one before it: 337 * 1.5 = 505.5 gives 505, while an
  // unrounded chain would reach 506.25 and give 506.
  const Case cases[] = {{"Backpack", {100, 150, 225, 337, 505}}, {"Boots", {50, 75, 100}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    auto& item = s.Get<OrvessaStudio::UpgradableItem>(c.item);
    auto& bar = *s.Find(c.item)
                     .transform()
                     .Find("Levels")
                     ->gameObject()
                     .GetComponent<OrvessaStudio::ProgressBarWithItems>();
    // The scene's names must keep this pattern, as in BuyBackpackButton; Find throws on a name
    // that matches nothing.
    const std::string button = std::string("Buy") + c.item + "Button";
    for (std::size_t level = 0; level < c.prices.size(); ++level) {
      EXPECT_EQ(item.currentPrice(), c.prices[level]) << "level " << level;
      EXPECT_EQ(Label(s, button), std::to_string(c.prices[level]));
      // Read afresh before each press, so the check is on the difference and does not depend on
      // what earlier levels or the other item cost.
      const int before = Resources(s).GetResourceCount(ResourceType::Banknotes);
      s.Press(button);
      EXPECT_EQ(Resources(s).GetResourceCount(ResourceType::Banknotes), before - c.prices[level]);
    }
    EXPECT_EQ(Label(s, button), "MAX");
    // One icon per level sold: 5 for the Backpack, 3 for the Boots.
    EXPECT_EQ(bar.value(), static_cast<int>(c.prices.size()));
    const int before = Resources(s).GetResourceCount(ResourceType::Banknotes);
    s.Press(button);
    EXPECT_EQ(Resources(s).GetResourceCount(ResourceType::Banknotes), before) << "nothing sold";
  }
}

TEST(ProgressBarWithItems, ValuesBeyondTheItemsAreClamped) {
  ToolkitScene s;
  auto& bar = *s.Find("Backpack")
                   .transform()
                   .Find("Levels")
                   ->gameObject()
                   .GetComponent<OrvessaStudio::ProgressBarWithItems>();
  // Counts the icons that show the reached picture; each comparison adds 0 or 1. Find takes the
  // first object of that name in the whole scene, so Level1 to Level5 must resolve to this bar's
  // icons.
  const auto reached = [&] {
    int n = 0;
    for (int i = 1; i <= bar.GetMaxValue(); ++i)
      n += s.Find("Level" + std::to_string(i)).GetComponent<engine::UiImage>()->sprite().path() ==
           "icons/marker_point_blue.png";
    return n;
  };
  EXPECT_EQ(bar.GetMaxValue(), 5);
  bar.SetProgress(7);
  EXPECT_EQ(bar.value(), 5);
  EXPECT_EQ(reached(), 5);
  bar.SetProgress(-2);
  EXPECT_EQ(reached(), 0);
  // Two icons are lit first because the bar is already empty after -2, and ResetValues would
  // otherwise have nothing to clear.
  bar.SetProgress(2);
  bar.ResetValues();
  EXPECT_EQ(reached(), 0);
}

// The toolkit's store is its own key: a fresh one is written at once, levels bought come back
// at the next start, and a text that cannot be read is kept aside rather than overwritten.
TEST(ToolkitSaveStore, KeepsLevelsUnderItsOwnKeyAndSetsAsideWhatItCannotRead) {
  {
    ToolkitScene s("scenes/toolkit.scene.json");
    const auto fresh = s.world->prefs().GetString("data_key");
    ASSERT_TRUE(fresh);
    // rfind with position 0 can match only at the start, so this tests a prefix and leaves the
    // rest of the record open.
    EXPECT_EQ(fresh->rfind(R"({"Sounds":true,"Vibration":true,"ResourcesCounts":[],)", 0), 0u)
        << *fresh;
    s.Press("BuyBootsButton");
    EXPECT_NE(s.world->prefs().GetString("data_key")->find(R"({"Id":2,"UpgradeLevel":1})"),
              std::string::npos);
    // HasKey comes first so that the missing key is never dereferenced; the check holds both with
    // no game record and with one that lacks a level.
    EXPECT_FALSE(s.world->prefs().HasKey("saveKey") && s.world->prefs().GetString("saveKey")->find(
                                                           "UpgradeLevel\":1") != std::string::npos)
        << "not in the game's record";
  }
  // The text is stored before the scene loads, because the items take their levels from it as they
  // start. The lambda holds its own copy of the text.
  const auto restarted = [](const std::string& stored) {
    return std::make_unique<ToolkitScene>("scenes/toolkit.scene.json", [stored](engine::World& w) {
      w.prefs().SetString("data_key", stored);
    });
  };
  // Two levels at 25 each on a base of 50 give the price of 100 expected below, so the price is
  // rebuilt from the level; the record carries no price.
  auto again = restarted(R"({"UpgradableItemsData":[{"Id":2,"UpgradeLevel":2}]})");
  EXPECT_EQ(again->Get<OrvessaStudio::UpgradableItem>("Boots").UpgradeLevel(), 2);
  EXPECT_EQ(Label(*again, "BuyBootsButton"), "100");

  // Cut off in the middle of an object, so it cannot parse: the item starts at level 0 and the
  // very same text must turn up under the second key.
  auto damaged = restarted("{\"UpgradableItemsData\":[{\"Id\":2,");
  EXPECT_EQ(damaged->Get<OrvessaStudio::UpgradableItem>("Boots").UpgradeLevel(), 0);
  EXPECT_EQ(damaged->world->prefs().GetString("data_key.unreadable"),
            "{\"UpgradableItemsData\":[{\"Id\":2,");
  EXPECT_TRUE(damaged->log->Contains("Save system: the record under data_key is unreadable"));
}

}  // namespace
