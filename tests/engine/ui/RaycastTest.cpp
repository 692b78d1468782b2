#include <gtest/gtest.h>

#include "UiScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"

using namespace engine;

namespace {

using Names = std::vector<std::string>;

TEST(UiRaycast, FrontToBackBySiblingOrderAndCanvasSortOrder) {
  UiScene s;
  auto& back = s.Image("Back", {0, 0}, {200, 200});
  s.Image("Child", {10, 10}, {50, 50}, &back);  // children draw over their parent
  s.Image("Front", {100, 100}, {200, 200});
  auto& passThrough = s.Image("PassThrough", {0, 0}, {400, 400});
  passThrough.SetRaycastTarget(false);

  EXPECT_EQ(s.NamesUnder({20, 20}), (Names{"Child", "Back"}));
  EXPECT_EQ(s.NamesUnder({150, 150}), (Names{"Front", "Back"}));
  EXPECT_EQ(s.NamesUnder({350, 350}), Names{});
  // The maximum edges are outside the rectangle.
  EXPECT_EQ(s.NamesUnder({200, 50}), Names{});

  // Moving Back last in its parent puts it (and its child) in front of Front.
  back.transform().SetAsLastSibling();
  EXPECT_EQ(s.NamesUnder({150, 150}), (Names{"Back", "Front"}));

  // A canvas of a higher sort order is in front whatever the creation order; lowering it
  // later sends it behind.
  Canvas& overlay = s.MakeCanvas("Overlay", 5);
  s.Image("Popup", {0, 0}, {800, 600}, &overlay);
  EXPECT_EQ(s.NamesUnder({150, 150}), (Names{"Popup", "Back", "Front"}));
  overlay.SetSortOrder(-1);
  EXPECT_EQ(s.NamesUnder({150, 150}), (Names{"Back", "Front", "Popup"}));

  // Inactive objects and disabled graphics are not hit.
  overlay.gameObject().SetActive(false);
  passThrough.SetRaycastTarget(true);
  passThrough.SetEnabled(false);
  back.gameObject().SetActive(false);
  EXPECT_EQ(s.NamesUnder({150, 150}), (Names{"Front"}));
}

TEST(UiRaycast, NestedCanvasGroupsAndBlocking) {
  struct Case {
    bool outerBlocks, innerBlocks, innerIgnoresParents;
    Names under;
  };
  const Case cases[] = {
      {true, true, false, {"Leaf", "Inner", "Outer", "Behind"}},
      {true, false, false, {"Outer", "Behind"}},
      {false, true, false, {"Behind"}},  // an outer group that lets through wins
      {false, true, true, {"Leaf", "Inner", "Behind"}},
  };
  for (const Case& c : cases) {
    UiScene s;
    s.Image("Behind", {0, 0}, {300, 300});
    auto& outer = s.Image("Outer", {0, 0}, {300, 300});
    auto& inner = s.Image("Inner", {0, 0}, {300, 300}, &outer);
    s.Image("Leaf", {0, 0}, {300, 300}, &inner);
    auto& outerGroup = outer.gameObject().AddComponent<CanvasGroup>();
    auto& innerGroup = inner.gameObject().AddComponent<CanvasGroup>();
    outerGroup.SetBlocksRaycasts(c.outerBlocks);
    innerGroup.SetBlocksRaycasts(c.innerBlocks);
    innerGroup.SetIgnoreParentGroups(c.innerIgnoresParents);
    EXPECT_EQ(s.NamesUnder({10, 10}), c.under)
        << c.outerBlocks << c.innerBlocks << c.innerIgnoresParents;
  }
}

TEST(UiRaycast, NestedGroupAlphaMultipliesIntoVertexColours) {
  UiScene s;
  auto& outer = s.Image("Outer", {0, 0}, {10, 10});
  auto& leaf = s.Image("Leaf", {0, 0}, {10, 10}, &outer);
  leaf.SetColor({1, 1, 1, 0.5f});
  outer.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
  leaf.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
  s.world.Frames(1);
  const auto& vertices = s.canvas->drawData().vertices;
  ASSERT_EQ(vertices.size(), 8u);
  EXPECT_EQ(vertices[0].color.a, 128);  // outer: 0.5
  EXPECT_EQ(vertices[4].color.a, 32);   // leaf: 0.5 x 0.5 x 0.5

  // A fully transparent group draws nothing but still takes pointers.
  outer.GetComponent<CanvasGroup>()->SetAlpha(0);
  s.world.Frames(1);
  EXPECT_TRUE(s.canvas->drawData().vertices.empty());
  EXPECT_EQ(s.NamesUnder({5, 5}), (Names{"Leaf", "Outer"}));
}

}  // namespace

namespace {

TEST(UiRaycast, RectMasksClipDrawingAndHits) {
  UiScene s;
  auto& view = s.Rect("MapView", {100, 100}, {100, 100});
  view.gameObject().AddComponent<RectMask2D>();
  s.Image("Marker", {80, 80}, {40, 40}, &view);  // half outside, over the top-right corner
  s.Image("Outside", {300, 300}, {10, 10});
  EXPECT_EQ(s.NamesUnder({190, 190}), Names{"Marker"});
  EXPECT_EQ(s.NamesUnder({210, 210}), Names{});
  s.world.Frames(1);
  const auto& commands = s.canvas->drawData().commands;
  ASSERT_EQ(commands.size(), 2u);  // the masked marker, then the unmasked image
  EXPECT_TRUE(commands[0].clipped);
  EXPECT_EQ(commands[0].clip, (Rect{100, 100, 100, 100}));
  EXPECT_FALSE(commands[1].clipped);
}

}  // namespace

namespace {

TEST(UiRaycast, TurnedObjectsTurnTheirDrawingAndHitsAboutThePivot) {
  UiScene s;
  // A 200 x 20 bar centred at (400, 300), turned a quarter: it now stands upright.
  auto& bar = s.Image("Bar", {300, 290}, {200, 20});
  bar.GetComponent<RectTransform>()->SetPivot({0.5f, 0.5f});
  bar.GetComponent<RectTransform>()->SetAnchoredPosition({400, 300});
  s.Image("Tip", {190, 0}, {10, 20}, &bar);  // the bar's right end
  bar.transform().SetLocalEulerAngles({0, 0, 90});
  EXPECT_EQ(s.NamesUnder({400, 380}), Names{"Bar"});
  EXPECT_EQ(s.NamesUnder({400, 210}), Names{"Bar"});
  EXPECT_EQ(s.NamesUnder({480, 300}), Names{});
  EXPECT_EQ(s.NamesUnder({400, 395}), (Names{"Tip", "Bar"}));  // the right end is now on top
  s.world.Frames(1);
  float minX = 1e9f, maxX = -1e9f, maxY = -1e9f;
  for (const auto& v : s.canvas->drawData().vertices) {
    minX = std::min(minX, v.x), maxX = std::max(maxX, v.x), maxY = std::max(maxY, v.y);
  }
  EXPECT_NEAR(minX, 390, 1e-3);
  EXPECT_NEAR(maxX, 410, 1e-3);
  EXPECT_NEAR(maxY, 400, 1e-3);
}

}  // namespace
