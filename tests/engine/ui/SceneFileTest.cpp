/*
 * Loads whole screens from JSON scene files and checks the result by using it: layout, a click,
 * the draw data and a cloned button. The second test checks how a failed sprite load is reported.
 * Each test writes its assets into the test world's own folder first, because the loader resolves
 * scene and sprite paths there.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "UiScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {

// A screen written as a scene file: every UI field reads by name, references bind, the
// sprite loads through its loader, and the loaded screen takes clicks.
TEST(UiSceneFile, ScreenLoadsFromJsonAndWorks) {
  UiScene s;
  std::filesystem::create_directories(s.world.assets.path() / "sprites");
  // The sprite must exist before the scene loads, since the image component refers to it by path.
  // Its width of 4 is checked later to prove that this picture was the one loaded.
  Image(4, 4).SavePng(s.world.assets.path() / "sprites/white.png");
  // References are written as full object paths from the scene root, even when a button points at
  // its own object. The slider value of 12 is deliberately above the maximum of 10.
  s.world.assets.Write("screen.json", R"({"objects": [{
    "name": "Menu",
    "components": [
      {"type": "RectTransform"},
      {"type": "Canvas", "_referenceResolution": [800, 600], "_sortOrder": 2},
      {"type": "CanvasGroup", "_alpha": 0.5}],
    "children": [
      {"name": "List", "components": [
         {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [0, 0], "_pivot": [0, 0],
          "_sizeDelta": [200, 300]},
         {"type": "VerticalLayoutGroup", "_padding": {"left": 5, "top": 10}, "_spacing": 4}],
       "children": [
         {"name": "Play", "components": [
            {"type": "RectTransform", "_sizeDelta": [100, 50]},
            {"type": "UiImage", "_sprite": "sprites/white.png", "_color": "#FF0000"},
            {"type": "Button", "_targetGraphic": "Menu/List/Play",
             "_colors": {"pressedColor": [0, 0, 1]}}],
          "children": [
            {"name": "Caption", "components": [
               {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [1, 1],
                "_sizeDelta": [0, 0]},
               {"type": "Text", "_text": "PLAY", "_fontSize": 24, "_alignment": 4,
                "_raycastTarget": false}]}]},
         {"name": "Volume", "components": [
            {"type": "RectTransform", "_sizeDelta": [180, 20]},
            {"type": "UiImage"},
            {"type": "Slider", "_fillRect": "Menu/List/Volume/Fill", "_maxValue": 10,
             "_wholeNumbers": true, "_value": 12}],
          "children": [{"name": "Fill", "components": [{"type": "RectTransform"}]}]}]}]}]})");
  s.world->LoadSceneNow("screen.json");
  s.world.Frames(1);

  GameObject* play = s.world->Find("Menu/List/Play");
  ASSERT_NE(play, nullptr);
  // The list is 300 high with 10 of top padding, so a button 50 high starts at 300 - 10 - 50 =
  // 240, and the left padding gives x = 5.
  EXPECT_EQ(play->GetComponent<RectTransform>()->screenRect(), (Rect{5, 240, 100, 50}));
  EXPECT_EQ(play->GetComponent<UiImage>()->sprite()->texture().width(), 4);
  auto* slider = s.world->Find("Menu/List/Volume")->GetComponent<Slider>();
  EXPECT_FLOAT_EQ(slider->value(), 10);  // clamped when enabled
  EXPECT_FLOAT_EQ(
      s.world->Find("Menu/List/Volume/Fill")->GetComponent<RectTransform>()->anchorMax().x, 1);

  auto* button = play->GetComponent<Button>();
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  // The point lies inside both the button (5 to 105 by 240 to 290) and the caption stretched over
  // it. The press reaches the button only because the caption has turned its raycast target off.
  s.events->InjectPointer(0, {50, 260}, true);  // over the caption, which is no target
  EXPECT_EQ(play->GetComponent<UiImage>()->tint(), Color::blue());
  s.events->InjectPointer(0, {50, 260}, false);
  EXPECT_EQ(clicks, 1);

  // Loading replaced the test's own canvas: the menu is the one drawn, half transparent.
  std::vector<const UiDrawData*> drawn;
  // Drawing is read through the UI system because s.canvas belonged to the scene that was replaced
  // and must not be used after the load.
  s.ui->CollectDrawData(drawn);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0]->sortOrder, 2);
  ASSERT_FALSE(drawn[0]->vertices.empty());
  EXPECT_EQ(drawn[0]->vertices[0].color.r, 255);
  // The group's alpha of 0.5 gives 127.5 of 255, rounded up.
  EXPECT_EQ(drawn[0]->vertices[0].color.a, 128);
  EXPECT_EQ(drawn[0]->commands[0].texture, &play->GetComponent<UiImage>()->sprite()->texture());

  // A copy made with Instantiate keeps its fields and points at its own parts.
  GameObject& copy = s.world->Instantiate(*play, &s.world->Find("Menu/List")->transform());
  // A reference carried over unchanged would still point at the original's image, and pressing the
  // copy would then tint the wrong button.
  EXPECT_EQ(copy.GetComponent<Button>()->targetGraphic(), copy.GetComponent<UiImage>());
  EXPECT_EQ(copy.GetComponentInChildren<Text>()->text(), "PLAY");
}

TEST(UiSceneFile, BadSpriteInASceneNamesTheFile) {
  UiScene s;
  s.world.assets.Write("bad.json", R"({"objects": [{"name": "Icon", "components": [
      {"type": "RectTransform"}, {"type": "UiImage", "_sprite": "sprites/none.png"}]}]})");
  try {
    s.world->LoadSceneNow("bad.json");
    // Without this line the test would pass when the load does not throw at all.
    FAIL() << "expected a LoadError";
  } catch (const LoadError& e) {
    // The message has to name the missing sprite, not just the scene that asked for it, so that
    // the broken reference can be found.
    EXPECT_NE(std::string(e.what()).find("sprites/none.png"), std::string::npos) << e.what();
  }
}

}  // namespace
