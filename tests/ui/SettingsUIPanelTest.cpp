/*
 * Drives the settings panel of a running match by pressing named widgets, then reads the outcome
 * from the player's settings, the stored profile, the renderer, the terrain and the audio
 * listener. Open must run before a widget is read or pressed, because the panel is reached through
 * the pause panel. An edit stays in the panel's working copy until Apply carries it over to the
 * player's settings and the stored record; Cancel drops it.
 */
#include <gtest/gtest.h>

#include "InMatch.h"
#include "Source/Scripts/Game/MatchManager.h"
#include "Source/Scripts/UI/PauseUIPanel.h"
#include "Source/Scripts/UI/SettingsUIPanel.h"
#include "engine/audio/AudioListener.h"
#include "engine/input/InputSystem.h"
#include "engine/rendering/Renderer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"

namespace {

// The settings panel of a deployed player's match, opened from the pause panel.
struct InSettings : InMatch {
  // Both arguments go on to InMatch: the stored profile as JSON text, and a function that receives
  // the scene's JSON so that a test can alter it.
  explicit InSettings(const std::string& storedProfile = "", const Edit& edit = {})
      : InMatch(storedProfile, edit) {}
  // Starts from play: Escape brings up the pause panel, whose button leads on to the settings. A
  // test that is already on the pause panel presses that button itself instead of calling this
  // again.
  void Open() {
    Escape();
    Press("PauseSettingsButton");
  }
  SettingsUIPanel& settings() { return Get<SettingsUIPanel>("SettingsPanel"); }
  PauseUIPanel& pause() { return Get<PauseUIPanel>("PausePanel"); }
  bool On(const char* toggle) { return Get<engine::Toggle>(toggle).isOn(); }
  float Value(const char* slider) { return Get<engine::Slider>(slider).value(); }
  engine::InputSystem& input() { return *world->GetSubsystem<engine::InputSystem>(); }
};

TEST(SettingsUIPanel, OpensOnTheSavedSettingsAndCancelGoesBackLeavingThemAsTheyWere) {
  // SmallBuildings, GraphicQuality and the hit indication are left out on purpose: the checks on
  // those widgets below cover the defaults (off, 0.6 and on) used when a stored profile lacks a
  // key.
  InSettings m(R"({"GameSettings":{"Sensitivity":3.5,"InversionY":false,"FieldOfView":55,
                   "Volume":0.4,"RenderDistance":80,"HitEffects":true}})");
  m.Open();
  ASSERT_TRUE(m.settings().IsShowed());
  EXPECT_FALSE(m.pause().IsShowed());
  EXPECT_TRUE(m.match().IsPaused) << "the match stays paused";
  EXPECT_TRUE(m.input().cursorVisible());
  EXPECT_EQ(m.Value("SensitivitySlider"), 3.5f);
  EXPECT_FALSE(m.On("InversionYToggle"));
  EXPECT_TRUE(m.On("HitsIndicationToggle"));
  EXPECT_EQ(m.Value("FieldOfViewSlider"), 55);
  EXPECT_EQ(m.Value("VolumeSlider"), 0.4f);
  EXPECT_EQ(m.Value("GraphicQualitySlider"), 0.6f);
  EXPECT_EQ(m.Value("RenderDistanceSlider"), 80);
  EXPECT_FALSE(m.On("SmallBuildingsToggle"));
  EXPECT_TRUE(m.On("HitEffectsToggle"));

  // Taken before the first press, so the comparison after Cancel also catches a toggle that saves
  // by itself.
  const engine::Json stored = m.Stored();
  m.Press("SmallBuildingsToggle");
  m.Press("InversionYToggle");
  // Proves that the press had an effect. Without it, the unchanged settings after Cancel could
  // just mean that the toggle did nothing.
  EXPECT_TRUE(m.settings().workingCopy().SmallBuildings);
  m.Press("SettingsCancelButton");
  EXPECT_FALSE(m.settings().IsShowed());
  EXPECT_TRUE(m.pause().IsShowed());
  EXPECT_TRUE(m.match().IsPaused);
  EXPECT_FALSE(m.player().GameSettings.SmallBuildings);
  EXPECT_FALSE(m.player().GameSettings.InversionY);
  EXPECT_EQ(m.Stored(), stored) << "nothing saved";

  // The next opening starts from the saved settings again.
  m.Press("PauseSettingsButton");
  // Widget and working copy are checked separately, since a redrawn toggle could hide a copy that
  // still holds the cancelled edit.
  EXPECT_FALSE(m.On("SmallBuildingsToggle"));
  EXPECT_FALSE(m.settings().workingCopy().SmallBuildings);
}

TEST(SettingsUIPanel, ApplySavesTheSettingsAndTheMapShowsThemAtOnce) {
  // The default is off, so the profile turns the small buildings on; otherwise there would be
  // nothing for Apply to hide.
  InSettings m(R"({"GameSettings":{"SmallBuildings":true}})");
  const std::vector<engine::Ref<engine::GameObject>>& scenery =
      MatchManager::Instance(*m.world)->optimization().environment();
  // With an empty list the loops over the scenery would pass without checking anything.
  ASSERT_FALSE(scenery.empty());
  for (const auto& object : scenery)
    ASSERT_TRUE(object->activeSelf()) << "the first deploy shows the small buildings";

  m.Open();
  m.Press("SmallBuildingsToggle");
  m.Press("HDRToggle");
  // 47.8 tells truncation from rounding: cut toward zero it is saved as 47, rounded it would be
  // 48.
  m.Get<engine::Slider>("RenderDistanceSlider").SetValue(47.8f);
  m.Get<engine::Slider>("VolumeSlider").SetValue(0.3f);
  m.Press("GraphicQualitySlider");  // the middle of its range
  // Read back from the slider, since the value depends on where the press lands. It must differ
  // from the default 0.6, or the later comparisons would hold even if Apply ignored the slider.
  const float scale = m.Value("GraphicQualitySlider");
  EXPECT_NE(scale, 0.6f);
  m.Press("SettingsApplyButton");

  const Velmor::GameSettings& saved = m.player().GameSettings;
  EXPECT_FALSE(saved.SmallBuildings);
  EXPECT_TRUE(saved.HDR);
  EXPECT_EQ(saved.RenderDistance, 47) << "whole metres, toward zero";
  EXPECT_EQ(saved.GraphicQuality, scale);
  for (const auto& object : scenery)
    EXPECT_FALSE(object->activeSelf()) << object->name() << " is hidden at once";
  const engine::QualitySettings& quality = m.world->GetSubsystem<engine::Renderer>()->quality();
  EXPECT_TRUE(quality.hdr);
  EXPECT_FLOAT_EQ(quality.renderScale, scale);
  const engine::Terrain& terrain = *MatchManager::Instance(*m.world)->Terrain;
  // One setting feeds both terrain distances, and they get the truncated 47 rather than the
  // slider's 47.8.
  EXPECT_EQ(terrain.detailObjectDistance(), 47);
  EXPECT_EQ(terrain.basemapDistance(), 47);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(*m.world), 0.3f);

  const engine::Json stored = m.Stored()["GameSettings"];
  EXPECT_EQ(stored["SmallBuildings"], false);
  EXPECT_EQ(stored["HDR"], true);
  EXPECT_EQ(stored["RenderDistance"], 47);
  EXPECT_FALSE(m.settings().IsShowed());
  EXPECT_TRUE(m.pause().IsShowed()) << "back to the pause panel";
  EXPECT_TRUE(m.match().IsPaused);

  // The next start with that record shows the settings as they were applied.
  InSettings next(m.Stored().dump());
  // A second world is built from the first one's record dumped to text, so the applied values have
  // to survive the trip through storage.
  next.Open();
  EXPECT_FALSE(next.On("SmallBuildingsToggle"));
  EXPECT_TRUE(next.On("HDRToggle"));
  EXPECT_EQ(next.Value("RenderDistanceSlider"), 47);
  for (const auto& object : MatchManager::Instance(*next.world)->optimization().environment())
    EXPECT_FALSE(object->activeSelf());
}

// Resolution is judged against the screen's own (1): the fill shows whether the slider is at
// it, below it or above it, to one decimal place.
TEST(SliderColor, TheResolutionFillTellsWhereTheValueStandsAgainstTheScreens) {
  InSettings m;
  m.Open();
  auto& slider = m.Get<engine::Slider>("GraphicQualitySlider");
  // Held by reference, so color() gives the present fill after each SetValue, while the three
  // samples below are copies that keep their colour.
  const engine::UiImage& fill =
      *slider.transform().Find("Fill Area/Fill")->gameObject().GetComponent<engine::UiImage>();
  slider.SetValue(1);
  const engine::Color at = fill.color();
  slider.SetValue(0.5f);
  const engine::Color below = fill.color();
  slider.SetValue(1.4f);
  const engine::Color above = fill.color();
  EXPECT_NE(at, below);
  EXPECT_NE(at, above);
  EXPECT_NE(below, above);
  // Values on both sides of each rounding limit: 0.94 becomes 0.9 and counts as below, 0.96
  // becomes 1.0 and counts as equal, 1.06 becomes 1.1 and counts as above. 0.4 and 1.5 differ from
  // the sampled 0.5 and 1.4, so the colour must depend on the side alone, not on the distance.
  const struct {
    float value;
    const engine::Color& shown;
  } cases[] = {{0.96f, at},    {1.04f, at},    {1.05f, at} /* a tie, to even: 1.0 */,
               {0.94f, below}, {1.06f, above}, {0.4f, below},
               {1.5f, above}};
  for (const auto& c : cases) {
    slider.SetValue(c.value);
    EXPECT_EQ(fill.color(), c.shown) << c.value;
  }
}

// Used outside a match, the panel has no pause panel to go back to, and leaves the cursor free.
TEST(SettingsUIPanel, WithoutAPausePanelItClosesOnItsOwnAndLeavesTheCursorFree) {
  InSettings m("", [](engine::Json& scene) {
    // FindComponent points into the scene itself, so clearing the field through it changes what is
    // loaded. The assertion leaves just this lambda and keeps a null pointer from being written
    // through.
    engine::Json* panel = FindComponent(scene["objects"][0], "SettingsUIPanel");
    ASSERT_NE(panel, nullptr);
    (*panel)["_pausePanel"] = nullptr;
  });
  for (const char* button : {"SettingsCancelButton", "SettingsApplyButton"}) {
    m.Open();
    ASSERT_TRUE(m.settings().IsShowed()) << button;
    m.Press(button);
    EXPECT_FALSE(m.settings().IsShowed()) << button;
    EXPECT_FALSE(m.pause().IsShowed()) << button << ": nothing else shows";
    EXPECT_FALSE(m.input().cursorLocked()) << button;
    EXPECT_TRUE(m.input().cursorVisible()) << button;
    // The pause panel is hidden here, so its handler is called directly. The next pass uses the
    // same world, and its Open has to start from play again.
    m.Get<PauseUIPanel>("PausePanel").OnButtonContinueClick();
  }
}

}  // namespace
