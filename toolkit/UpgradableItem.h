#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "toolkit/ButtonBuy.h"
#include "toolkit/Initializable.h"
#include "toolkit/ProgressBarWithItems.h"
#include "toolkit/ResourceType.h"

namespace OrvessaStudio {

// Something bought level by level with a currency, each level dearer than the last when so
// set. Its level lives in the toolkit's own save store under its id.
class UpgradableItem : public Initializable {
  // Named with its namespace: the game has an UpgradableItem of its own (the ammunition one).
  FLAGFALL_REFLECT(OrvessaStudio::UpgradableItem, OrvessaStudio::Initializable, _buttonBuy,
                   _usePriceText, _buttonTextAfterMaxUpgrade, _useProgressBar, _progressBar, _id,
                   _maxUpgradeLevel, _price, _paymentResource, _increasePriceAfterUpgrade,
                   _increaseType, _increaseValue)

 public:
  enum class IncreaseType : std::int32_t { Multiply = 0, Add = 1 };

  // Takes the level from the save store, making the record on first sight.
  void Initialize() override;
  void Start() override;
  void OnDestroy() override;

  // The button's: buys the next level if there is one and the player can pay.
  void TryToUpgradeItem();
  // The price of the next level from the first level's, once per level reached.
  void CalculatePrice();

  int UpgradeLevel() const { return _upgradeLevel; }
  int currentPrice() const { return _currentPrice; }

  engine::Event<int> OnUpgradeItem;

 private:
  void CheckForErrors();
  void Refresh();
  void OnUpgrade();

  engine::Ref<ButtonBuy> _buttonBuy;
  bool _usePriceText = true;
  std::string _buttonTextAfterMaxUpgrade = "MAX";
  bool _useProgressBar = false;
  engine::Ref<ProgressBarWithItems> _progressBar;
  int _id = 0;
  int _maxUpgradeLevel = 0;
  int _price = 0;
  ResourceType _paymentResource = ResourceType::Banknotes;
  bool _increasePriceAfterUpgrade = false;
  IncreaseType _increaseType = IncreaseType::Multiply;
  float _increaseValue = 1;

  int _upgradeLevel = 0;
  int _currentPrice = 0;
};

}  // namespace OrvessaStudio
