#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "toolkit/ButtonBuy.h"
#include "toolkit/RewardedAdvertising.h"
#include "toolkit/UnlockableItemData.h"

namespace OrvessaStudio {

// Something locked until the player has watched enough rewarded advertisements for it (a
// weapon of the loadout). Its progress lives in the saved player record under its id, which is
// also the reward id it asks the advertising for, so an item made again shows where it was.
class UnlockableItem : public engine::Behaviour {
  FLAGFALL_REFLECT(UnlockableItem, engine::Behaviour, _buttonBuy, _lock, _upgradableItem, _unlocked,
                   _id, _isUnlockedByDefault, _rewardsToUnlock, _withUpgrades)

 public:
  void Initialize(int id, int rewardsToUnlock, bool withUpgrades);
  // The unlock button's: a rewarded advertisement for this item while it is locked.
  void TryToUnlockItem();
  // The advertising's reward event: counts the rewards of this item's id.
  void OnRewardedFinished(int id);

  bool IsUnlocked() const { return _isUnlocked; }
  int RewardsCount() const { return _rewardsCount; }
  int id() const { return _id; }

  // Once, when the item becomes unlocked.
  engine::Event<> OnUnlockItem;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  UnlockableItemData& Record();
  void LoadState();
  void Refresh();
  // Hears rewards while started and enabled: an item on its way out (hidden, destroyed at
  // the end of the frame) must not count a reward that its successor counts too.
  void Listen(bool on);

  engine::Ref<ButtonBuy> _buttonBuy;
  engine::Ref<engine::GameObject> _lock;
  engine::Ref<engine::GameObject> _upgradableItem;
  engine::Ref<engine::GameObject> _unlocked;
  int _id = 0;
  bool _isUnlockedByDefault = false;
  int _rewardsToUnlock = 0;
  bool _withUpgrades = false;

  bool _isUnlocked = false;
  int _rewardsCount = 0;
  bool _started = false;
  engine::Ref<RewardedAdvertising> _listeningTo;
};

}  // namespace OrvessaStudio
