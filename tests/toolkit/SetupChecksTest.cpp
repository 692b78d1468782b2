// The toolkit's progress bar, and the set-up checks of its components, which report what the
// scene left out while the settings ask for it.
#include <gtest/gtest.h>

#include <algorithm>

#include "ToolkitScene.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "support/TempDir.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/Settings.h"

namespace {

// A 200-unit line with its label, a filled line, and one component of each kind with its
// references left out.
constexpr const char* kScene = R"({"name": "Checks", "objects": [
  {"name": "Canvas", "components": [
    {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [0, 0]},
    {"type": "Canvas", "_scaleWithScreenSize": false}],
   "children": [
    {"name": "Bar", "components": [
      {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [0, 0], "_pivot": [0, 0],
       "_anchoredPosition": [100, 100], "_sizeDelta": [200, 20]}],
     "children": [
      {"name": "Line", "components": [
        {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [1, 1],
         "_sizeDelta": [0, 0]},
        {"type": "UiImage"}, {"type": "CanvasGroup"},
        {"type": "ProgressBar", "_canvasGroup": "Canvas/Bar/Line", "_useText": true,
         "_text": "Canvas/Bar/Label", "_isHealthBar": true, "_textFormat": "{0}/{1}",
         "_maxValue": 50, "_value": 50}]},
      {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
    {"name": "Filled", "components": [{"type": "RectTransform"},
      {"type": "UiImage", "_type": 1}, {"type": "CanvasGroup"},
      {"type": "ProgressBar", "_canvasGroup": "Canvas/Filled"}]},
    {"name": "LonelyButtonBuy", "components": [{"type": "RectTransform"}, {"type": "ButtonBuy"}]},
    {"name": "ManualBar", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"},
      {"type": "ProgressBar", "_canvasGroup": "Canvas/ManualBar", "_setImageManually": true}]},
    {"name": "TextlessBar", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"},
      {"type": "ProgressBar", "_canvasGroup": "Canvas/TextlessBar", "_useText": true}]},
    {"name": "ItemlessBar", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"},
      {"type": "ProgressBarWithItems", "_canvasGroup": "Canvas/ItemlessBar"}]},
    {"name": "Counter", "components": [{"type": "RectTransform"}, {"type": "ResourceCounter"}]},
    {"name": "Upgrade", "components": [{"type": "RectTransform"},
      {"type": "OrvessaStudio::UpgradableItem", "_useProgressBar": true}]}]}]})";

// Sorted, so that the comparison does not depend on the order in which the components ran their
// checks. Lower log levels are dropped; repeated messages are kept.
std::vector<std::string> Errors(const engine::LogCapture& log) {
  std::vector<std::string> errors;
  for (const auto& line : log.lines())
    if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
  std::sort(errors.begin(), errors.end());
  return errors;
}

// Loads one scene file twice, with only the ShowWarnings setting changed between the two, so a
// difference in the errors can come from nothing else.
TEST(SetupChecks, WhatTheSceneLeftOutIsReportedOnlyWhileTheSettingsAskForIt) {
  TempDir dir;
  // The folder is declared before the scenes that read from it, so it is destroyed after them.
  const std::string scene = dir.Write("checks.scene.json", kScene).string();
  ToolkitScene shown(scene);
  // The whole list is compared, so an extra error or a repeated one fails as well as a missing
  // one. The messages name a kind of component and not its object: a second bar without its text
  // would show up as the same line twice. The expected lines must stay in sorted order to match
  // what Errors returns.
  EXPECT_EQ(Errors(*shown.log), (std::vector<std::string>{
                                    "Button Buy: text mesh pro ugui is null.",
                                    "Progress Bar with Items: items length is 0.",
                                    "Progress Bar with Items: locked item icon is null.",
                                    "Progress Bar with Items: unlocked item icon is null.",
                                    "Progress Bar: progress line is null.",
                                    "Progress Bar: text is null.",
                                    "Resource Counter: counter text is null.",
                                    "Resource Counter: icon image is null.",
                                    "Resource Counter: icon sprite is null.",
                                    "Unlockable Item: button buy is null.",
                                    "Unlockable Item: progress bar is null.",
                                }));
  // The override has to be in place before the scene loads, since the checks report during the
  // constructor's load and first two frames; set afterwards, it would come too late.
  ToolkitScene quiet(scene, [](engine::World& w) {
    w.assets().OverrideSetting(OrvessaStudio::Settings::SETTINGS, "ShowWarnings", false);
  });
  EXPECT_TRUE(Errors(*quiet.log).empty());
}

// Covers the two ways a bar draws its value: a plain image has its right edge pulled in, an image
// with _type 1 gets the fraction as its fill amount.
TEST(ProgressBar, APlainLineIsCutFromTheRightAndAFilledOneFilled) {
  TempDir dir;
  ToolkitScene s(dir.Write("checks.scene.json", kScene).string());
  // Line is stretched over its 200-unit parent with no size of its own, so offsetMax.x is the
  // distance from the parent's right edge: 0 when full, negative when cut.
  engine::RectTransform& line = s.Get<engine::RectTransform>("Line");
  EXPECT_EQ(line.offsetMax().x, 0) << "drawn full at its first frame";
  // 25 of 50 is half, so half of the 200 units is cut away and the right edge moves to -100. The
  // same call fills _textFormat, where {0} becomes the value and {1} the maximum.
  s.Get<OrvessaStudio::ProgressBar>("Line").SetProgress(25, 50);
  EXPECT_FLOAT_EQ(line.offsetMax().x, -100);
  EXPECT_EQ(s.Get<engine::Text>("Label").text(), "25/50");
  s.Get<OrvessaStudio::ProgressBar>("Filled").SetProgress(25, 50);
  // The fill amount is the plain fraction 25 / 50, whatever the width of the image.
  EXPECT_FLOAT_EQ(s.Get<engine::UiImage>("Filled").fillAmount(), 0.5f);
  // Shown or hidden, it starts empty.
  s.Get<OrvessaStudio::ProgressBar>("Line").ShowElement();
  // Empty means no text at all, not "0/50": the label written by the earlier SetProgress must be
  // cleared.
  EXPECT_EQ(s.Get<engine::Text>("Label").text(), "");
}

}  // namespace
