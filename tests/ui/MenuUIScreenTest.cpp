/*
 * Boots a whole world for each test and works the menu by pressing its named controls, so a press
 * runs through the real screen, the live player record and the stored profile. A test starts from
 * the profile JSON handed to the constructor, and may edit the boot scene's JSON as well. Results
 * are read in up to three places: the live record, the stored JSON and the text beside a slider.
 * Pressing a map button comes last, because the stored values are compared only after it.
 */
#include <gtest/gtest.h>

#include "BootWorld.h"
#include "Source/Scripts/UI/MenuUIScreen.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {

using Velmor::GameStateID;

// Returns a reference into the scene's own JSON, so assigning through it edits the scene that
// boots. Only direct children are searched, hence the nested calls below, and a missing name
// throws instead of giving a null to write into.
engine::Json& Child(engine::Json& object, const std::string& name) {
  for (engine::Json& child : object["children"])
    if (child["name"] == name) return child;
  throw std::runtime_error("the boot scene has no " + name);
}

TEST(MenuUIScreen, AMapButtonStoresTheSetupAndLoadsThatMapWithItsIdSetFirst) {
  BootWorld boot;
  ASSERT_EQ(boot.state(), GameStateID::Menu);
  boot.Press("AssaultModeToggle");
  boot.Press("VictoryScoreSlider");  // the middle of 10..300
  int mapIdAtLoad = 0;
  // Copies the map id at the moment the scene loads. If build index 3 never loads, the 0 stays and
  // the last check fails.
  boot.world->sceneLoaded.Add([&](engine::Scene& scene) {
    if (scene.buildIndex() == 3) mapIdAtLoad = boot.game().MapId;
  });

  boot.Press("Map2Button");
  EXPECT_EQ(boot.game().MapId, 2);
  const engine::Json settings = boot.Stored()["LoadLevelSettings"];
  EXPECT_EQ(settings["assaultMode"], true);
  // The press lands halfway along the slider: 10 + (300 - 10) / 2 = 155.
  EXPECT_EQ(settings["victoryScore"], 155);
  EXPECT_EQ(settings["botsCount"], 20);
  EXPECT_EQ(settings["spawnTime"], 5);
  EXPECT_EQ(boot.player().LoadLevelSettings.victoryScore, 155);

  ASSERT_TRUE(boot.RunUntil(GameStateID::Spawning));
  EXPECT_EQ(mapIdAtLoad, 2);
}

TEST(MenuUIScreen, OpensOnTheStoredSetupWithEachValuePrintedByItsSlider) {
  BootWorld boot(R"({"LoadLevelSettings":{"noVehicles":true,"victoryScore":120,"botsCount":7,
                     "botTeamBalance":0.25,"spawnTime":12}})");
  EXPECT_FALSE(boot.Get<engine::Toggle>("AssaultModeToggle").isOn());
  EXPECT_TRUE(boot.Get<engine::Toggle>("NoVehiclesToggle").isOn());
  const struct {
    const char* slider;
    float value;
    const char* printed;
  } rows[] = {{"VictoryScoreSlider", 120, "120"},
              {"BotsCountSlider", 7, "7"},
              {"BotTeamBalanceSlider", 0.25f, "25%"},
              {"SpawnTimeSlider", 12, "12"}};
  for (const auto& row : rows) {
    auto& slider = boot.Get<engine::Slider>(row.slider);
    // Exact comparison holds for the fraction too, as 0.25 has an exact binary form.
    EXPECT_EQ(slider.value(), row.value) << row.slider;
    const engine::GameObject& value = slider.transform().parent()->Find("Value")->gameObject();
    EXPECT_EQ(value.GetComponent<engine::Text>()->text(), row.printed) << row.slider;
  }

  // The screen edits the stored record itself: a slider's change is in it before any save.
  boot.Press("BotsCountSlider");
  // The record started at 7, so 20 can only come from the press.
  EXPECT_EQ(boot.player().LoadLevelSettings.botsCount, 20);
  boot.Press("Map1Button");
  EXPECT_EQ(boot.Stored()["LoadLevelSettings"]["botsCount"], 20);
  EXPECT_EQ(boot.Stored()["LoadLevelSettings"]["noVehicles"], true);
}

TEST(MenuUIScreen, WithoutTheStoredRecordUntouchedControlsLeaveTheDefaultsWhateverTheyShow) {
  // The sliders show other values than the defaults, and the stored profile has its own.
  BootWorld boot(R"({"LoadLevelSettings":{"victoryScore":200,"botsCount":3}})",
                 [](engine::Json& scene) {
                   engine::Json& menu = Child(Child(scene["objects"][0], "UI"), "MenuUIScreen");
                   menu["components"][0]["_saveLoadLevelSettings"] = false;
                 });
  // Moved without notifying, so no change event reaches the screen. Had the map button read the
  // sliders, their maximums would be stored.
  for (const char* slider :
       {"VictoryScoreSlider", "BotsCountSlider", "BotTeamBalanceSlider", "SpawnTimeSlider"})
    boot.Get<engine::Slider>(slider).SetValueWithoutNotify(
        boot.Get<engine::Slider>(slider).maxValue());
  boot.Press("NoVehiclesToggle");
  boot.Press("Map1Button");
  const engine::Json settings = boot.Stored()["LoadLevelSettings"];
  EXPECT_EQ(settings["assaultMode"], false);
  EXPECT_EQ(settings["noVehicles"], true);
  // Neither the profile's 200 nor the slider's maximum of 300.
  EXPECT_EQ(settings["victoryScore"], 50);
  EXPECT_EQ(settings["botsCount"], 20);
  EXPECT_EQ(settings["botTeamBalance"], 0.5);
  EXPECT_EQ(settings["spawnTime"], 5);
  EXPECT_EQ(boot.game().MapId, 1);
}

}  // namespace
