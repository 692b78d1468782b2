#pragma once

#include <vector>

#include "Source/Scripts/UI/WeaponSelectableItem.h"
#include "Source/Scripts/UI/WeaponType.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "toolkit/UIElement.h"

// Every weapon of one kind, each as an entry made from a template when the panel is shown
// (the large one for the guns of the first and third kind, the small one for the others) and
// gone when it is hidden. Choosing one stores it and returns to the loadout; the back button
// returns with the choice as it was.
class SelectWeaponUIPanel : public OrvessaStudio::UIElement {
  FLAGFALL_REFLECT(SelectWeaponUIPanel, OrvessaStudio::UIElement, _bigItem, _smallItem, _parent,
                   WeaponType, _back)

 public:
  // Entries are named "WeaponEntry<Id>", so a script or a person's recording can tell them
  // apart.
  static constexpr const char* kEntryPrefix = "WeaponEntry";

  void Awake() override;
  void OnDestroy() override;

  void OnSelectItem(int index);
  // Back to the loadout, nothing chosen.
  void Back();

  const std::vector<engine::Ref<WeaponSelectableItem>>& spawnedItems() const {
    return _spawnedItems;
  }

  // The kind being listed.
  ::WeaponType WeaponType = ::WeaponType::First;

 protected:
  void OnShow() override;
  void OnHide() override;

 private:
  void Clear();

  engine::Ref<WeaponSelectableItem> _bigItem;
  engine::Ref<WeaponSelectableItem> _smallItem;
  engine::Ref<engine::Transform> _parent;
  std::vector<engine::Ref<WeaponSelectableItem>> _spawnedItems;
  engine::Ref<engine::Button> _back;
};
