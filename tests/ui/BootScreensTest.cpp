#include <gtest/gtest.h>

#include <map>

#include "BootWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace {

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
      boot,
      {"Map1Button", "Map2Button", "DeployButton", "PauseContinueButton", "PauseSettingsButton",
       "PauseMainMenuButton", "WarningConfirmButton", "WarningCancelButton"});
  ExpectControls<engine::Toggle>(boot, {"AssaultModeToggle", "NoVehiclesToggle"});
  ExpectControls<engine::Slider>(
      boot, {"VictoryScoreSlider", "BotsCountSlider", "BotTeamBalanceSlider", "SpawnTimeSlider"});
}

}  // namespace
