// The spawning screen's list of one kind's weapons, in place of the loadout, over the map: a
// heading, the entries one under the other, and the two entry templates the list is
// made from. An entry as a whole is the button that chooses its weapon; inside it the unlock
// button (while locked) or the ammunition upgrade (once unlocked) sit at the right.
#include "BootScreens.h"
#include "UiKit.h"
#include "UiStyle.h"

namespace uigen {

namespace {

// Under the control-point bar, over the map, left of the column of the loadout and the deploy
// button: the room a 21:9 phone has too.
constexpr float kTop = UiStyle::kMargin + 72 + UiStyle::kGap;
constexpr float kLeft = UiStyle::kMargin;
constexpr float kRight = UiStyle::kMargin + 480 + UiStyle::kGap;
constexpr float kBottom = UiStyle::kMargin;
constexpr float kHeading = 56;
constexpr float kEntryGap = 16;
constexpr float kBigHeight = 128;
constexpr float kSmallHeight = 112;
constexpr float kActionWidth = 440;
constexpr float kUnlockWidth = 320;
constexpr float kBackWidth = 160;
constexpr float kFrame = 4;  // the chosen entry's accent frame
constexpr float kTagWidth = 160;
constexpr float kTagHeight = 32;
constexpr const char* kEntry = "#1C2430";
constexpr const char* kBox = "#0C1016";  // opaque, darker than a locked entry

// A button's caption moved to its right end, beside the "WATCH AD" at its left.
Json& RightLabel(UiNode& button) {
  UiNode& label = button.Get("Label").Fill(UiStyle::kGap);
  Json& text = label.Component("Text");
  text["_alignment"] = static_cast<int>(engine::TextAnchor::MiddleRight);
  return text;
}

// "WATCH AD" in the language shown.
void WatchAd(UiNode& parent, const std::string& name, float width) {
  UiNode& caption = UiKit::Label(parent, name, "WATCH AD", UiKit::Type::Small, UiStyle::kText,
                                 engine::TextAnchor::MiddleLeft)
                        .Place({0, 0.5f}, {UiStyle::kGap, 0}, {width, 40});
  caption.Add({{"type", "ZephranLanguage"},
               {"_ru", "СМОТРЕТЬ РЕКЛАМУ"},
               {"_eng", "WATCH AD"},
               {"_tr", "REKLAM İZLE"}});
}

// One weapon: picture, lock, name, and at the right either the unlock button or the reserve
// with its upgrade button.
UiNode& Entry(UiNode& templates, const std::string& name, float height, float iconWidth) {
  UiNode& entry = UiKit::Card(templates, name, true).Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1});
  entry.Size({0, height});
  // Solid, a step lighter than the panel: the map behind does not show through the list.
  entry.Component("UiImage")["_color"] = kEntry;
  // A locked entry stays solid: its lock and unlock button say why it cannot be chosen.
  entry.Component("Button")["_colors"]["disabledColor"] = "#A0A0A0";
  const float iconHeight = height - 32;
  UiNode& icon = UiKit::Image(entry, "Icon", UiStyle::kText)
                     .Place({0, 0.5f}, {UiStyle::kGap, 0}, {iconWidth, iconHeight});
  Json& image = icon.Component("UiImage");
  image["enabled"] = false;
  image["_preserveAspect"] = true;
  // Over the picture while locked.
  UiNode& lock = UiKit::Image(entry, "Lock", "#12182199")
                     .Place({0, 0.5f}, {UiStyle::kGap, 0}, {iconWidth, iconHeight});
  UiKit::Label(lock, "Label", "LOCKED", UiKit::Type::Small, UiStyle::kBad,
               engine::TextAnchor::LowerCenter, true)
      .Fill(UiStyle::kGrid);
  const float nameLeft = UiStyle::kGap + iconWidth + UiStyle::kGap;
  UiNode& weaponName = UiKit::Label(entry, "Name", "", UiKit::Type::Body)
                           .Anchors({0, 0}, {1, 1})
                           .Pivot({0, 0.5f})
                           .At({nameLeft, 0})
                           .Size({-nameLeft - kActionWidth - 2 * UiStyle::kGap, 0});

  // Locked: a rewarded advertisement per press, the count watched of those needed.
  UiNode& unlock =
      UiKit::Button(entry, "UnlockButton", "", UiKit::Tone::Neutral)
          .Place({1, 0.5f}, {-UiStyle::kGap, 0}, {kUnlockWidth, UiStyle::kButtonHeight});
  RightLabel(unlock);
  WatchAd(unlock, "Caption", kUnlockWidth / 2);
  unlock.Add(
      {{"type", "ButtonBuy"}, {"_text", unlock.Path() + "/Label"}, {"Button", UiKit::Ref(unlock)}});

  // Unlocked: the reserve now and the step an advertisement adds.
  UiNode& ammo = entry.Child("Ammo");
  ammo.Place({1, 0.5f}, {-UiStyle::kGap, 0}, {kActionWidth, UiStyle::kButtonHeight});
  UiKit::Label(ammo, "Caption", "RESERVE", UiKit::Type::Small, UiStyle::kTextSecondary)
      .Place({0, 1}, {0, 0}, {144, 40});
  UiNode& current =
      UiKit::Label(ammo, "Current", "", UiKit::Type::Button).Place({0, 0}, {0, 0}, {144, 56});
  UiNode& upgrade =
      UiKit::Button(ammo, "UpgradeAmmoButton", "", UiKit::Tone::Neutral)
          .Place({1, 0.5f}, {0, 0}, {UiStyle::kButtonMinWidth, UiStyle::kButtonHeight});
  RightLabel(upgrade);
  WatchAd(upgrade, "Caption", UiStyle::kButtonMinWidth / 2);
  ammo.Add({{"type", "UpgradableItem"},
            {"_currentAmmo", UiKit::Ref(current)},
            {"_upgradeAmmo", upgrade.Path() + "/Label"},
            {"_button", UiKit::Ref(upgrade)}});

  // The weapon the loadout holds now: an accent frame round the entry and a tag under its
  // name, so that it reads at a glance among the others.
  UiNode& chosen = entry.Child("Chosen").Inactive();
  chosen.Fill();
  UiKit::Image(chosen, "Top", UiStyle::kAccent).Row(0, kFrame);
  UiKit::Image(chosen, "Bottom", UiStyle::kAccent)
      .Anchors({0, 0}, {1, 0})
      .Pivot({0.5f, 0})
      .Size({0, kFrame});
  UiKit::Image(chosen, "Left", UiStyle::kAccent)
      .Anchors({0, 0}, {0, 1})
      .Pivot({0, 0.5f})
      .Size({kFrame, 0});
  UiKit::Image(chosen, "Right", UiStyle::kAccent)
      .Anchors({1, 0}, {1, 1})
      .Pivot({1, 0.5f})
      .Size({kFrame, 0});
  UiNode& tag = UiKit::Image(chosen, "Tag", UiStyle::kAccent)
                    .Place({0, 0}, {nameLeft, UiStyle::kGrid + kFrame}, {kTagWidth, kTagHeight});
  UiKit::Label(tag, "Label", "EQUIPPED", UiKit::Type::Small, UiStyle::kTextOnAccent,
               engine::TextAnchor::MiddleCenter)
      .Fill();

  entry.Add({{"type", "UnlockableItem"},
             {"_buttonBuy", UiKit::Ref(unlock)},
             {"_lock", UiKit::Ref(lock)},
             {"_upgradableItem", UiKit::Ref(ammo)},
             {"_unlocked", UiKit::Ref(ammo)}});
  entry.Add({{"type", "WeaponSelectableItem"},
             {"_unlockableItem", UiKit::Ref(entry)},
             {"_upgradableItem", UiKit::Ref(ammo)},
             {"_select", UiKit::Ref(entry)},
             {"_image", UiKit::Ref(icon)},
             {"_weaponName", UiKit::Ref(weaponName)},
             {"_chosen", UiKit::Ref(chosen)}});
  return entry;
}

}  // namespace

UiNode& BuildWeaponSelection(UiNode& canvas) {
  // The map behind dimmed, and still the deploy button (drawn later) in reach.
  UiNode& element = UiKit::Image(canvas, "SelectWeapon", UiStyle::kTint).Fill();
  element.Add({{"type", "CanvasGroup"},
               {"_alpha", 0},
               {"_interactable", false},
               {"_blocksRaycasts", false}});
  UiNode& panel = UiKit::Panel(element, "Box")
                      .Anchors({0, 0}, {1, 1})
                      .At({(kLeft - kRight) / 2, (kBottom - kTop) / 2})
                      .Size({-(kLeft + kRight), -(kTop + kBottom)});
  // Solid as its entries: the spawn map's legend and markers under it would read through.
  panel.Component("UiImage")["_color"] = kBox;
  UiKit::Label(panel, "Heading", "CHOOSE A WEAPON", UiKit::Type::Heading)
      .Row(UiStyle::kPad, kHeading, UiStyle::kPad);
  // Back to the loadout with the choice as it was, at the heading's right end.
  UiNode& back = UiKit::Button(panel, "WeaponListBackButton", "BACK", UiKit::Tone::Neutral)
                     .Place({1, 1}, {-UiStyle::kPad, -UiStyle::kPad}, {kBackWidth, kHeading});
  UiKit::Label(panel, "Hint", "Watch ads to unlock weapons and add ammo", UiKit::Type::Small,
               UiStyle::kTextSecondary, engine::TextAnchor::MiddleRight)
      .Anchors({0, 1}, {1, 1})
      .Pivot({0, 1})
      .At({UiStyle::kPad, -UiStyle::kPad})
      .Size({-(2 * UiStyle::kPad + kBackWidth + UiStyle::kGap), kHeading});
  const float entriesTop = UiStyle::kPad + kHeading + UiStyle::kGap;
  UiNode& entries = panel.Child("Entries");
  entries.Anchors({0, 0}, {1, 1})
      .Pivot({0.5f, 1})
      .At({0, -entriesTop})
      .Size({-2 * UiStyle::kPad, -(entriesTop + UiStyle::kPad)});
  entries.Add({{"type", "VerticalLayoutGroup"},
               {"_spacing", kEntryGap},
               {"_childControlWidth", true},
               {"_childAlignment", static_cast<int>(engine::TextAnchor::UpperCenter)}});
  // The templates never show; the list is made of copies of them.
  UiNode& templates = panel.Child("Templates").Inactive();
  templates.Fill();
  UiNode& big = Entry(templates, "BigItem", kBigHeight, 160);
  UiNode& small = Entry(templates, "SmallItem", kSmallHeight, 128);
  element.Add({{"type", "SelectWeaponUIPanel"},
               {"_canvasGroup", UiKit::Ref(element)},
               {"_bigItem", UiKit::Ref(big)},
               {"_smallItem", UiKit::Ref(small)},
               {"_parent", UiKit::Ref(entries)},
               {"_back", UiKit::Ref(back)}});
  return element;
}

}  // namespace uigen
