/*
 * Checks where rectangles end up on screen, first from anchors, pivots and offsets, then from the
 * canvas scale, then from the vertical, horizontal and grid groups. Positions are worked out when
 * a frame runs, so the tests change settings, step one frame and then read screenRect. Coordinates
 * start at the bottom-left and y grows upwards, so groups that fill from the top give later rows
 * smaller y values.
 */
#include <gtest/gtest.h>

#include "UiScene.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {

// UiScene::Rect pins to the parent's bottom-left corner; this helper overwrites those settings so
// a test can choose its own anchors and pivot.
RectTransform& Child(UiScene& s, RectTransform& parent, Vector2 anchorMin, Vector2 anchorMax,
                     Vector2 pivot, Vector2 position, Vector2 size) {
  auto& rt = s.Rect("Child", {0, 0}, {0, 0}, &parent);
  rt.SetAnchors(anchorMin, anchorMax);
  rt.SetPivot(pivot);
  rt.SetAnchoredPosition(position);
  rt.SetSizeDelta(size);
  return rt;
}

TEST(UiLayout, AnchorsPivotAndOffsetsGiveScreenRectangles) {
  UiScene s;
  auto& panel = s.Rect("Panel", {100, 100}, {400, 200});
  struct Case {
    Vector2 anchorMin, anchorMax, pivot, position, size;
    Rect expected;
  };
  // The pivot lands at the anchor point plus the position, and the size is the anchor span plus
  // the size delta. In the second case the anchor is the panel's top-right (500, 300), the pivot
  // goes to (490, 290), and a 50 x 50 box hanging from its own top-right starts at (440, 240).
  const Case cases[] = {
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {250, 175, 100, 50}},
      {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}, {440, 240, 50, 50}},
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {110, 110, 380, 180}},  // stretched, inset
      {{0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 30}, {100, 105, 400, 30}},         // bottom strip
  };
  for (const Case& c : cases) {
    UiScene t;
    auto& p = t.Rect("Panel", {100, 100}, {400, 200});
    auto& rt = Child(t, p, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
    t.world.Frames(1);
    EXPECT_EQ(rt.screenRect(), c.expected) << c.expected.x << "," << c.expected.y;
  }

  // Offsets move the edges; scale grows the rectangle about its pivot, children with it.
  auto& fill = Child(s, panel, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  fill.SetOffsetMin({10, 20});
  fill.SetOffsetMax({-30, -40});
  s.world.Frames(1);
  EXPECT_EQ(fill.screenRect(), (Rect{110, 120, 360, 140}));
  EXPECT_EQ(fill.offsetMin(), (Vector2{10, 20}));
  // The panel's pivot is its bottom-left corner, so (100, 100) stays put and the child's inset of
  // (10, 20) shrinks to (5, 10).
  panel.transform().SetLocalScale({0.5f, 0.5f, 1});
  s.world.Frames(1);
  EXPECT_EQ(panel.screenRect(), (Rect{100, 100, 200, 100}));
  EXPECT_EQ(fill.screenRect(), (Rect{105, 110, 180, 70}));
  EXPECT_EQ(fill.rect().width, 360);  // own units do not shrink with the parent
}

TEST(UiLayout, CanvasScalesFromItsReferenceResolution) {
  struct Case {
    int width, height;
    float match, scale;
  };
  // Match 0 follows the width ratio and match 1 the height ratio. Between them the blend is
  // geometric: ratios of 2 and 1 at 0.5 give the square root of 2, where a plain average would
  // give 1.5.
  const Case cases[] = {{1920, 1080, 0.5f, 1},
                        {960, 540, 0, 0.5f},
                        {960, 1080, 0, 0.5f},
                        {960, 1080, 1, 1},
                        {3840, 1080, 0.5f, 1.41421356f}};
  for (const Case& c : cases) {
    UiScene s;
    s.world->screen().width = c.width;
    s.world->screen().height = c.height;
    s.canvas->SetScaleWithScreenSize(true);
    s.canvas->SetReferenceResolution({1920, 1080});
    s.canvas->SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(s.canvas->scaleFactor(), c.scale, 1e-5) << c.width << "x" << c.height;
    auto& corner = s.Rect("Corner", {10, 10}, {100, 100});
    s.world.Frames(1);
    EXPECT_NEAR(corner.screenRect().width, 100 * c.scale, 1e-3);
    EXPECT_NEAR(corner.screenRect().x, 10 * c.scale, 1e-3);
  }
}

TEST(UiLayout, GroupsPlaceActiveChildrenInOrder) {
  UiScene s;
  auto& list = s.Rect("List", {0, 0}, {200, 300});
  auto& vertical = list.gameObject().AddComponent<VerticalLayoutGroup>();
  vertical.SetPadding({10, 10, 20, 0});
  vertical.SetSpacing(5);
  vertical.SetChildAlignment(TextAnchor::UpperCenter);
  std::vector<RectTransform*> rows;
  for (int i = 0; i < 3; ++i)
    rows.push_back(&Child(s, list, {0, 0}, {0, 0}, {0, 0}, {}, {100, 40}));
  rows[1]->gameObject().SetActive(false);  // inactive rows leave no gap
  s.world.Frames(1);
  // The top padding leaves 280, so a row of 40 starts at 240 and the next active one at 240 - 5 -
  // 40 = 195. Centring 100 in the 180 between the side paddings gives x = 10 + 40.
  EXPECT_EQ(rows[0]->screenRect(), (Rect{50, 240, 100, 40}));
  EXPECT_EQ(rows[2]->screenRect(), (Rect{50, 195, 100, 40}));
  vertical.SetChildControlWidth(true);
  s.world.Frames(1);
  EXPECT_EQ(rows[2]->screenRect(), (Rect{10, 195, 180, 40}));

  auto& bar = s.Rect("Bar", {300, 0}, {300, 50});
  auto& horizontal = bar.gameObject().AddComponent<HorizontalLayoutGroup>();
  horizontal.SetChildAlignment(TextAnchor::MiddleRight);
  horizontal.SetSpacing(10);
  auto& a = Child(s, bar, {0, 0}, {0, 0}, {0, 0}, {}, {50, 20});
  auto& b = Child(s, bar, {0, 0}, {0, 0}, {0, 0}, {}, {50, 20});
  s.world.Frames(1);
  // Both children and the gap take 110, so right alignment starts them at 600 - 110 = 490.
  EXPECT_EQ(a.screenRect(), (Rect{490, 15, 50, 20}));
  EXPECT_EQ(b.screenRect(), (Rect{550, 15, 50, 20}));

  auto& grid = s.Rect("Grid", {0, 400}, {250, 200});
  auto& cells = grid.gameObject().AddComponent<GridLayoutGroup>();
  cells.SetCellSize({100, 50});
  cells.SetSpacing({10, 10});
  std::vector<RectTransform*> items;
  for (int i = 0; i < 3; ++i)
    items.push_back(&Child(s, grid, {0, 0}, {0, 0}, {0, 0}, {}, {1, 1}));
  s.world.Frames(1);
  EXPECT_EQ(items[1]->screenRect(), (Rect{110, 550, 100, 50}));  // two columns fit
  EXPECT_EQ(items[2]->screenRect(), (Rect{0, 490, 100, 50}));
  // One column puts the third item in the third row: 600 - 3 x 50 - 2 x 10 = 430.
  cells.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, 1);
  s.world.Frames(1);
  EXPECT_EQ(items[2]->screenRect(), (Rect{0, 430, 100, 50}));
}

}  // namespace
