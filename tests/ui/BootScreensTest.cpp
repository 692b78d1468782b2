/*
 * Checks the loaded boot scene through BootWorld: the controls that are pressed by name, and the
 * object lists of a screen. The first test counts names over the whole tree under the framework
 * root before it looks one up, because BootWorld::Find stops at its first match and would hide a
 * duplicate. The second edits a copy of the scene before it loads, destroys a listed object, then
 * changes game states so that the menu closes and opens.
 */
#include <gtest/gtest.h>

#include <map>

#include "BootWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace {

// Counts every descendant but not the parent itself. Nothing is filtered by active state, so
// controls of closed screens count too.
void CountNames(engine::Transform& parent, std::map<std::string, int>& names) {
  for (std::size_t i = 0; i < parent.childCount(); ++i) {
    engine::Transform& child = parent.GetChild(i);
    ++names[child.gameObject().name()];
    CountNames(child, names);
  }
}

template <typename Control>
void ExpectControls(BootWorld& boot, std::initializer_list<const char*> controls) {
  std::map<std::string, int> names;
  CountNames(boot.bootstrap().transform(), names);
  for (const char* name : controls) {
    // An absent name reads as 0 here and a duplicate as 2 or more. The ASSERT below then leaves
    // the helper before a null object is used.
    EXPECT_EQ(names[name], 1) << name;
    const engine::GameObject* object = boot.Find(name);
    ASSERT_NE(object, nullptr) << name;
    EXPECT_NE(object->GetComponent<Control>(), nullptr) << name;
  }
}

// Input scripts and the autoplay press controls by these names: each is one object of the
// boot scene, and it is the control itself.
TEST(BootScreens, ControlsPressedByNameAreUniqueAndAreTheControls) {
  BootWorld boot;
  ExpectControls<engine::Button>(
      boot, {"Map1Button", "Map2Button", "DeployButton", "SpawnMarkerA", "SpawnMarkerB",
             "SpawnMarkerC", "SpawnMarkerD", "SpawnMarkerE", "PauseContinueButton",
             "PauseSettingsButton", "PauseMainMenuButton", "WarningConfirmButton",
             "WarningCancelButton", "SettingsApplyButton", "SettingsCancelButton"});
  ExpectControls<engine::Toggle>(
      boot, {"AssaultModeToggle", "NoVehiclesToggle", "InversionYToggle", "HitsIndicationToggle",
             "AutoReloadToggle", "HDRToggle", "SmallBuildingsToggle", "HitEffectsToggle"});
  ExpectControls<engine::Slider>(
      boot, {"VictoryScoreSlider", "BotsCountSlider", "BotTeamBalanceSlider", "SpawnTimeSlider",
             "SensitivitySlider", "FieldOfViewSlider", "VolumeSlider", "GraphicQualitySlider",
             "RenderDistanceSlider"});
}

// A screen's lists may hold an empty entry (a scene written by hand) or an object destroyed
// since: opening and closing skip them, and say so once.
TEST(BootScreens, EmptyOrDestroyedEntriesOfAScreensListsAreSkippedWithOneWarning) {
  BootWorld boot("", [](engine::Json& scene) {
    engine::Json* menu = FindComponent(scene["objects"][0], "MenuUIScreen");
    ASSERT_NE(menu, nullptr);
    (*menu)["elementsToHideOnOpen"] = engine::Json::array({nullptr});
    (*menu)["elementsToShowOnHide"] =
        engine::Json::array({"Game/UI/MenuUIScreen/Canvas/Tagline", nullptr});
  });
  ASSERT_EQ(boot.state(), Velmor::GameStateID::Menu);
  boot.world->DestroyImmediate(*boot.Find("Tagline"));
  // Two rounds walk both lists again, so a warning repeated per visit would raise the count above
  // 1.
  for (int i = 0; i < 2; ++i) {
    boot.bootstrap().ChangeGameState(Velmor::GameStateID::Loading);
    boot.bootstrap().ChangeGameState(Velmor::GameStateID::Menu);
  }
  EXPECT_TRUE(boot.Find("Map1Button")->activeInHierarchy()) << "the menu opened again";
  EXPECT_TRUE(boot.log->Contains("Screen MenuUIScreen: an entry of"));
  EXPECT_EQ(boot.log->Count(engine::LogLevel::Warning), 1);
}

}  // namespace
