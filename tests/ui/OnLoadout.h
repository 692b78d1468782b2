#pragma once

#include <string>

#include "BootWorld.h"
#include "Source/Scripts/AdsManager.h"
#include "Source/Scripts/UI/SelectWeaponUIPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// Map 1's spawning screen with its loadout and weapon lists, pressed as a finger would, with
// the desktop's advertising (headless: an advertisement plays out by itself at once).
struct OnLoadout : BootWorld {
  explicit OnLoadout(const std::string& storedProfile = R"({"LoadLevelSettings":{"botsCount":0}})",
                     const Edit& edit = {}, const engine::AdsOptions& ads = {},
                     const Prepare& prepare = {})
      : BootWorld(storedProfile, edit, ads, prepare) {
    Press("Map1Button");
    EXPECT_TRUE(RunUntil(Velmor::GameStateID::Spawning));
  }

  AdsManager& ads() { return *AdsManager::Instance(*world); }
  SelectWeaponUIPanel& list() { return Get<SelectWeaponUIPanel>("SelectWeapon"); }

  // The list of one kind, opened through its card of the loadout.
  void Open(const char* kind) { Press(std::string("WeaponKind") + kind + "Button"); }

  // Something inside a weapon's entry: "UnlockButton", "Ammo/UpgradeAmmoButton", "Name".
  engine::GameObject* InEntry(int weaponId, const std::string& path) {
    engine::GameObject* entry = Find("WeaponEntry" + std::to_string(weaponId));
    if (!entry) return nullptr;
    engine::Transform* t = path.empty() ? &entry->transform() : entry->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
  }
  bool Shown(int weaponId, const std::string& path) {
    const engine::GameObject* object = InEntry(weaponId, path);
    return object && object->activeInHierarchy();
  }
  std::string TextIn(int weaponId, const std::string& path) {
    const engine::GameObject* object = InEntry(weaponId, path);
    const engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "";
  }
  // A press at the centre of something in an entry, then the frames an advertisement needs.
  void PressIn(int weaponId, const std::string& path) {
    engine::GameObject* object = InEntry(weaponId, path);
    ASSERT_NE(object, nullptr) << "WeaponEntry" << weaponId << "/" << path;
    world->GetSubsystem<engine::UiSystem>()->RefreshAll();
    const engine::Rect r = object->GetComponent<engine::RectTransform>()->screenRect();
    ASSERT_GT(r.width, 0) << path << " is not laid out";
    auto& events = *world->GetSubsystem<engine::EventSystem>();
    events.InjectPointer(0, r.center(), true);
    events.InjectPointer(0, r.center(), false);
    Frames(3);
  }
  bool Selectable(int weaponId) {
    const engine::GameObject* entry = InEntry(weaponId, "");
    return entry && entry->GetComponent<engine::Button>()->IsInteractable();
  }

  // The record of an unlockable item in the live profile, or null.
  const OrvessaStudio::UnlockableItemData* Record(int id) {
    for (const auto& record : player().UnlockableItemsData)
      if (record.Id == id) return &record;
    return nullptr;
  }
};
