/*
 * Tracks how many rewarded advertisements an item has received and unlocks it at a threshold. A
 * click requests an advertisement with the item's id; the reward event returns that id, and the
 * handler updates the saved record, then the cached fields and the visuals. Initialize and Start
 * both reload from the record, which is the authority on progress.
 */
#include "toolkit/UnlockableItem.h"

#include <algorithm>
#include <string>

#include "engine/scene/World.h"
#include "framework/Bootstrap.h"
#include "framework/PlayerData.h"

namespace OrvessaStudio {

void UnlockableItem::Initialize(int id, int rewardsToUnlock, bool withUpgrades) {
  _id = id;
  _rewardsToUnlock = rewardsToUnlock;
  _withUpgrades = withUpgrades;
  // Zero required rewards means unlocked from the start, but the flag only seeds a new record; an
  // existing record keeps its own state.
  _isUnlockedByDefault = rewardsToUnlock == 0;
  LoadState();
}

// Finds the record by id, or adds and saves one. The reference points into a vector, so use it
// before anything can add another record.
UnlockableItemData& UnlockableItem::Record() {
  Velmor::Bootstrap& bootstrap = Velmor::Bootstrap::Require(world());
  std::vector<UnlockableItemData>& records = bootstrap.PlayerData()->UnlockableItemsData;
  const auto it = std::find_if(records.begin(), records.end(),
                               [this](const UnlockableItemData& r) { return r.Id == _id; });
  if (it != records.end()) return *it;
  records.push_back({_id, 0, _isUnlockedByDefault});
  bootstrap.SaveGame();
  return records.back();
}

void UnlockableItem::LoadState() {
  const UnlockableItemData& record = Record();
  _isUnlocked = record.IsUnlocked;
  _rewardsCount = record.RewardsCount;
  Refresh();
}

void UnlockableItem::Start() {
  LoadState();
  if (_buttonBuy && _buttonBuy->Button)
    _buttonBuy->Button->onClick.Add(this, &UnlockableItem::TryToUnlockItem);
  // Set before listening begins. OnEnable does nothing until then, so an enable that precedes
  // Start does not subscribe.
  _started = true;
  Listen(isActiveAndEnabled());
  Refresh();
}

void UnlockableItem::OnEnable() {
  if (_started) Listen(true);
}

void UnlockableItem::OnDisable() {
  Listen(false);
}

void UnlockableItem::OnDestroy() {
  Listen(false);
  if (_buttonBuy && _buttonBuy->Button)
    _buttonBuy->Button->onClick.Remove(this, &UnlockableItem::TryToUnlockItem);
}

void UnlockableItem::Listen(bool on) {
  // Unsubscribes from the remembered source first, so repeated calls cannot count one reward
  // twice, and a replaced advertising instance is let go.
  if (RewardedAdvertising* old = _listeningTo.get())
    old->OnReward.Remove(this, &UnlockableItem::OnRewardedFinished);
  _listeningTo = nullptr;
  if (!on) return;
  if (RewardedAdvertising* ads = RewardedAdvertising::Instance(world())) {
    ads->OnReward.Add(this, &UnlockableItem::OnRewardedFinished);
    _listeningTo = ads;
  }
}

void UnlockableItem::Refresh() {
  ButtonBuy* buy = _buttonBuy.get();
  if (!buy) return;
  buy->SetText(std::to_string(_rewardsCount) + "/" + std::to_string(_rewardsToUnlock));
  buy->gameObject().SetActive(!_isUnlocked);
  if (engine::GameObject* lock = _lock.get()) lock->SetActive(!_isUnlocked);
  if (_withUpgrades)
    if (engine::GameObject* unlocked = _unlocked.get()) unlocked->SetActive(_isUnlocked);
}

void UnlockableItem::TryToUnlockItem() {
  if (_isUnlocked) return;
  if (RewardedAdvertising* ads = RewardedAdvertising::Instance(world())) ads->ShowRewarded(_id);
}

void UnlockableItem::OnRewardedFinished(int id) {
  // Each listening item hears each reward, so those meant for other ids are dropped here.
  if (id != _id) return;
  UnlockableItemData& record = Record();
  ++record.RewardsCount;
  ++_rewardsCount;
  // A reward that comes late, for an item already unlocked, counts but unlocks nothing again.
  if (!record.IsUnlocked && record.RewardsCount >= _rewardsToUnlock) {
    record.IsUnlocked = true;
    _isUnlocked = true;
    // With 3 rewards required, the third one gets here. Both flags are already set, so listeners
    // read the item as unlocked, but the save follows after them.
    OnUnlockItem.Raise();
  }
  Velmor::Bootstrap::Require(world()).SaveGame();
  Refresh();
}

}  // namespace OrvessaStudio
