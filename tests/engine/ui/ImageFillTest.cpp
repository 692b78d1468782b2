/*
 * Checks the geometry that UI images produce, by measuring the draw data of the canvas instead of
 * rendering it. A test changes an image, lets a frame pass so that the draw data is brought up to
 * date, then reduces the vertices and triangles to an area and to bounds in pixels and texture
 * space. Reading before that frame would show the earlier geometry. Other tests cover when the
 * data is rebuilt, the order of canvases, and sprite proportions.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiScene.h"

using namespace engine;

namespace {

// Summary of everything one canvas draws; both rectangles keep their defaults when there are no
// vertices.
struct Mesh {
  float area = 0;  // total triangle area in pixels
  Rect bounds;
  Rect uvBounds;
  std::size_t vertices = 0;
};

Mesh Measure(const UiDrawData& d) {
  Mesh m;
  m.vertices = d.vertices.size();
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f, u0 = 1e9f, v0 = 1e9f, u1 = -1e9f, v1 = -1e9f;
  for (const auto& v : d.vertices) {
    x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
    u0 = std::min(u0, v.u), v0 = std::min(v0, v.v), u1 = std::max(u1, v.u), v1 = std::max(v1, v.v);
  }
  // Half the absolute cross product of two edges is a triangle's area, whatever its winding.
  // Overlapping triangles count twice, so a matching total speaks against both gaps and overlaps.
  for (std::size_t i = 0; i + 2 < d.indices.size(); i += 3) {
    const auto& a = d.vertices[d.indices[i]];
    const auto& b = d.vertices[d.indices[i + 1]];
    const auto& c = d.vertices[d.indices[i + 2]];
    m.area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  // With no vertices the extremes still hold their huge starting values and would form a
  // meaningless rectangle.
  if (m.vertices) {
    m.bounds = Rect::MinMaxRect(x0, y0, x1, y1);
    m.uvBounds = Rect::MinMaxRect(u0, v0, u1, v1);
  }
  return m;
}

struct FillScene : UiScene {
  // Covers x 100 to 300 and y 100 to 200. The base scene is constructed before this member, so its
  // canvas can already take the image.
  UiImage& image = Image("Bar", {100, 100}, {200, 100});
  // Sets every fill property on each call, so nothing carries over from an earlier call on the
  // same scene.
  Mesh Fill(UiImage::FillMethod method, float amount, int origin = 0, bool clockwise = true) {
    image.SetType(UiImage::Type::Filled);
    image.SetFillMethod(method);
    image.SetFillAmount(amount);
    image.SetFillOrigin(origin);
    image.SetFillClockwise(clockwise);
    world.Frames(1);
    return Measure(canvas->drawData());
  }
};

TEST(UiImageFill, LinearFillsCutTheQuadAndItsTextureCoordinates) {
  FillScene s;
  Mesh left = s.Fill(UiImage::FillMethod::Horizontal, 0.25f);
  EXPECT_EQ(left.bounds, (Rect{100, 100, 50, 100}));
  EXPECT_FLOAT_EQ(left.uvBounds.xMax(), 0.25f);
  // Origin 1 fills from the right: a quarter of 200 is 50, so the part starts at 300 - 50 = 250
  // and uses the last quarter of the texture.
  Mesh right = s.Fill(UiImage::FillMethod::Horizontal, 0.25f, 1);
  EXPECT_EQ(right.bounds, (Rect{250, 100, 50, 100}));
  EXPECT_FLOAT_EQ(right.uvBounds.x, 0.75f);
  Mesh up = s.Fill(UiImage::FillMethod::Vertical, 0.5f);
  EXPECT_EQ(up.bounds, (Rect{100, 100, 200, 50}));
  // An empty fill yields no vertices at all, not a quad without area.
  EXPECT_EQ(s.Fill(UiImage::FillMethod::Horizontal, 0).vertices, 0u);
  // Amounts are clamped.
  EXPECT_FLOAT_EQ(s.Fill(UiImage::FillMethod::Horizontal, 7).area, 200 * 100);
}

TEST(UiImageFill, RadialFillCoversItsShareOfTheRectangle) {
  struct Case {
    float amount;
    int origin;
    bool clockwise;
    Rect bounds;  // of the swept part
  };
  // Angles are stretched with the rectangle, so an eighth of a turn ends exactly in a corner
  // although the sides are 200 and 100. From the right that is a triangle of 100 * 50 / 2 = 2500,
  // an eighth of 20000.
  const Case cases[] = {
      {0.25f, 2, true, {200, 150, 100, 50}},    // from the top, clockwise: upper-right quarter
      {0.25f, 2, false, {100, 150, 100, 50}},   // counter-clockwise: upper-left quarter
      {0.5f, 0, true, {100, 100, 100, 100}},    // from the bottom, clockwise: left half
      {0.125f, 1, false, {200, 150, 100, 50}},  // right to the upper-right corner
      {1, 3, true, {100, 100, 200, 100}},
  };
  for (const Case& c : cases) {
    FillScene s;
    Mesh m = s.Fill(UiImage::FillMethod::Radial360, c.amount, c.origin, c.clockwise);
    // The share of the area equals the amount for every origin and direction, which the bounds
    // alone would not show.
    EXPECT_NEAR(m.area, 200 * 100 * c.amount, 1) << c.amount << " " << c.origin;
    EXPECT_NEAR(m.bounds.x, c.bounds.x, 1e-3) << c.amount << " " << c.origin;
    EXPECT_NEAR(m.bounds.xMax(), c.bounds.xMax(), 1e-3) << c.amount << " " << c.origin;
    EXPECT_NEAR(m.bounds.yMax(), c.bounds.yMax(), 1e-3) << c.amount << " " << c.origin;
  }
}

TEST(UiImageFill, DrawDataIsRebuiltOnlyWhenSomethingChanged) {
  FillScene s;
  s.world.Frames(1);
  // The baseline is taken after a frame, so building the scene does not count as a change.
  const auto version = s.canvas->drawData().version;
  s.world.Frames(3);
  EXPECT_EQ(s.canvas->drawData().version, version);
  s.image.SetFillAmount(0.5f);
  s.world.Frames(1);
  // Exactly one step: the version counts rebuilds, not frames.
  EXPECT_EQ(s.canvas->drawData().version, version + 1);
  // Changes without a UI setter are noticed too: scale, activation, order.
  s.image.transform().SetLocalScale({2, 2, 1});
  s.world.Frames(1);
  EXPECT_EQ(s.canvas->drawData().version, version + 2);
  s.image.gameObject().SetActive(false);
  s.world.Frames(1);
  EXPECT_TRUE(s.canvas->drawData().vertices.empty());

  std::vector<const UiDrawData*> collected;
  // This canvas is created last but has the lower sort order, so coming first in the list proves
  // that the list is sorted.
  s.MakeCanvas("Back", -3);
  s.ui->CollectDrawData(collected);
  ASSERT_EQ(collected.size(), 2u);
  EXPECT_EQ(collected[0]->sortOrder, -3);
  EXPECT_EQ(collected[1], &s.canvas->drawData());
}

}  // namespace

namespace {

TEST(UiImageFill, PreservedAspectCentresTheSpriteAndNativeSizeTakesItsPixels) {
  UiScene s;
  auto picture = std::make_shared<const engine::Image>(40, 20);
  auto& icon = s.Image("Icon", {0, 0}, {100, 100});
  icon.SetSprite(std::make_shared<const Sprite>(picture));
  icon.SetPreserveAspect(true);
  s.world.Frames(1);
  // A 40 by 20 picture is twice as wide as high, so in a square of 100 it becomes 100 by 50, with
  // 25 left over below and above.
  EXPECT_EQ(Measure(s.canvas->drawData()).bounds, (Rect{0, 25, 100, 50}));
  EXPECT_EQ(s.canvas->drawData().commands.at(0).texture, picture.get());

  icon.SetNativeSize();
  s.world.Frames(1);
  EXPECT_EQ(icon.rectTransform()->screenRect(), (Rect{0, 0, 40, 20}));
  // Screen points and the pivot: a marker placed by screen position lands there.
  RectTransform& rt = *icon.rectTransform();
  // The rectangle starts at the screen's origin with its pivot in that corner, so screen and local
  // coordinates are the same here.
  EXPECT_EQ(rt.ScreenPointToLocal({30, 5}), (Vector2{30, 5}));
  rt.SetScreenPosition({200, 100});
  s.world.Frames(1);
  EXPECT_EQ(rt.screenRect(), (Rect{200, 100, 40, 20}));
}

}  // namespace
