#pragma once

#include <vector>

#include "engine/scene/AssetRef.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiImage.h"
#include "toolkit/UIElement.h"

namespace OrvessaStudio {

// Progress as a row of icons: the first ones show the unlocked picture, the rest the locked
// one (an upgrade's levels).
class ProgressBarWithItems : public UIElement {
  FLAGFALL_REFLECT(ProgressBarWithItems, OrvessaStudio::UIElement, _items, _unlockedItemIcon,
                   _lockedItemIcon, _value)

 public:
  void Start() override;
  // `value` is brought into 0..the number of items.
  void SetProgress(int value);
  int GetMaxValue() const { return static_cast<int>(_items.size()); }
  void ResetValues() { SetProgress(0); }
  int value() const { return _value; }

 protected:
  void OnShow() override {}
  void OnHide() override {}

 private:
  void CheckForErrors();

  std::vector<engine::Ref<engine::UiImage>> _items;
  engine::AssetRef<engine::Sprite> _unlockedItemIcon;
  engine::AssetRef<engine::Sprite> _lockedItemIcon;
  int _value = 0;
};

}  // namespace OrvessaStudio
