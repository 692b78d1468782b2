/*
 * Sells levels of an item: a click asks ResourcesSystem to take the price, and its callback raises
 * the level. The level is stored in SaveSystem while the money sits in the game's player record,
 * so a purchase saves to both. Initialize must run before Start, which derives the price and the
 * visuals from the loaded level.
 */
#include "toolkit/UpgradableItem.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

#include "engine/scene/World.h"
#include "toolkit/ResourcesSystem.h"
#include "toolkit/SaveSystem.h"
#include "toolkit/Settings.h"

namespace OrvessaStudio {

namespace {

SaveSystem& Store(engine::World& world) {
  SaveSystem* store = SaveSystem::Instance(world);
  if (!store) throw std::logic_error("UpgradableItem: no save system was initialised before it");
  return *store;
}

// Seeds a missing record with the given level and saves it; an existing record's level wins. The
// reference is good only until another record is added.
UpgradableItemData& Record(SaveSystem& store, int id, int level) {
  std::vector<UpgradableItemData>& records = store.Data.UpgradableItemsData;
  const auto it = std::find_if(records.begin(), records.end(),
                               [id](const UpgradableItemData& r) { return r.Id == id; });
  if (it != records.end()) return *it;
  records.push_back({id, level});
  store.SaveData();
  return records.back();
}

// Toward zero, as the price is shown; a price past an int's reach stays at its largest.
int Truncated(float price) {
  // INT_MAX becomes 2147483648 as a float, so whatever passes this test fits an int from above.
  // The negated comparison also sends NaN to INT_MAX.
  if (!(price < static_cast<float>(INT_MAX))) return INT_MAX;
  return std::max(INT_MIN, static_cast<int>(std::trunc(price)));
}

}  // namespace

void UpgradableItem::Initialize() {
  _upgradeLevel = Record(Store(world()), _id, _upgradeLevel).UpgradeLevel;
}

void UpgradableItem::Start() {
  if (_buttonBuy && _buttonBuy->Button)
    _buttonBuy->Button->onClick.Add(this, &UpgradableItem::TryToUpgradeItem);
  CheckForErrors();
  CalculatePrice();
  Refresh();
}

void UpgradableItem::OnDestroy() {
  if (_buttonBuy && _buttonBuy->Button)
    _buttonBuy->Button->onClick.Remove(this, &UpgradableItem::TryToUpgradeItem);
}

void UpgradableItem::CheckForErrors() {
  if (!_buttonBuy) Settings::Warn(world(), "Unlockable Item: button buy is null.");
  if (_useProgressBar && !_progressBar)
    Settings::Warn(world(), "Unlockable Item: progress bar is null.");
}

void UpgradableItem::CalculatePrice() {
  _currentPrice = _price;
  if (!_increasePriceAfterUpgrade) return;
  // Replays the increases from the base price, truncating at each step: 5 multiplied by 1.5 gives
  // 7 at level 1 and 10 at level 2, not the 11 that 5 * 2.25 would give.
  for (int level = 0; level < _upgradeLevel; ++level) {
    const float price = static_cast<float>(_currentPrice);
    _currentPrice = Truncated(_increaseType == IncreaseType::Add ? _increaseValue + price
                                                                 : _increaseValue * price);
  }
}

void UpgradableItem::Refresh() {
  if (ProgressBarWithItems* bar = _progressBar.get()) bar->SetProgress(_upgradeLevel);
  if (!_usePriceText) return;
  if (ButtonBuy* buy = _buttonBuy.get())
    buy->SetText(_upgradeLevel >= _maxUpgradeLevel ? _buttonTextAfterMaxUpgrade
                                                   : std::to_string(_currentPrice));
}

void UpgradableItem::TryToUpgradeItem() {
  if (_upgradeLevel >= _maxUpgradeLevel) return;
  // TryToBuy calls back before it returns, or not at all, so capturing this does not outlive the
  // click.
  if (ResourcesSystem* resources = ResourcesSystem::Instance(world()))
    resources->TryToBuy(_paymentResource, _currentPrice, [this] { OnUpgrade(); });
}

void UpgradableItem::OnUpgrade() {
  SaveSystem& store = Store(world());
  UpgradableItemData& record = Record(store, _id, _upgradeLevel);
  ++record.UpgradeLevel;
  // Saved before listeners run. They receive the new level, but currentPrice still holds the price
  // just paid until CalculatePrice follows.
  store.SaveData();
  _upgradeLevel = record.UpgradeLevel;
  OnUpgradeItem.Raise(_upgradeLevel);
  CalculatePrice();
  Refresh();
}

}  // namespace OrvessaStudio
