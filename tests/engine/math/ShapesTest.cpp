/*
 * Checks small geometry and colour values at their edges: which border points count as inside, how
 * results clamp, and which text parses. Boxes count a touching surface as contact, while
 * rectangles leave their maximum edge out, so swapping one for the other changes the answers on a
 * border. Each test builds its own values and shares no state, so they run in any order.
 */
#include <gtest/gtest.h>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "tests/engine/math/Near.h"

namespace engine {
namespace {

TEST(Bounds, ContainmentAndGrowth) {
  // The size is the full width: half of 2 puts the faces at -1 and 1 on each axis.
  Bounds b = Bounds::FromCenterSize({0, 0, 0}, {2, 2, 2});
  EXPECT_TRUE(b.Contains({1, 1, 1}));  // surface counts
  EXPECT_FALSE(b.Contains({1.01f, 0, 0}));
  // Only max.x moves, to 3, so the centre shifts to (-1 + 3) / 2 = 1.
  b.Encapsulate(Vector3{3, 0, 0});
  EXPECT_TRUE(Near(b.min(), {-1, -1, -1}));
  EXPECT_TRUE(Near(b.max(), {3, 1, 1}));
  EXPECT_TRUE(Near(b.center, {1, 0, 0}));
  b.Encapsulate(Bounds::FromMinMax({-2, 0, 0}, {0, 5, 0}));
  // The union runs from -2 to 3, -1 to 5 and -1 to 1.
  EXPECT_TRUE(Near(b.size(), {5, 6, 2}));

  const Bounds unit = Bounds::FromMinMax({0, 0, 0}, {1, 1, 1});
  EXPECT_TRUE(unit.Intersects(Bounds::FromMinMax({1, 0, 0}, {2, 1, 1})));  // touching
  EXPECT_FALSE(unit.Intersects(Bounds::FromMinMax({1.1f, 0, 0}, {2, 1, 1})));
  EXPECT_TRUE(Near(unit.ClosestPoint({0.5f, 0.5f, 0.5f}), {0.5f, 0.5f, 0.5f}));
  EXPECT_TRUE(Near(unit.ClosestPoint({3, 0.5f, -2}), {1, 0.5f, 0}));
  // The point is 2 past the face in x and 2 short of it in z, so 4 + 4 = 8.
  EXPECT_FLOAT_EQ(unit.SqrDistance({3, 0.5f, -2}), 8.0f);
  EXPECT_EQ(unit.SqrDistance({0.2f, 0.2f, 0.2f}), 0.0f);
}

TEST(Rect, HalfOpenContainmentAndStrictOverlap) {
  const Rect r{10, 20, 100, 50};
  EXPECT_TRUE(r.Contains({10, 20}));
  EXPECT_FALSE(r.Contains({110, 30}));  // the maximum edge belongs to the neighbour
  EXPECT_TRUE((Vector2{60, 45} == r.center()));
  EXPECT_FALSE(r.Overlaps(Rect{110, 20, 10, 10}));
  // The spans end at x = 110 and y = 70, so this corner shares one unit each way.
  EXPECT_TRUE(r.Overlaps(Rect{109, 69, 10, 10}));
  EXPECT_TRUE(Rect::MinMaxRect(1, 2, 4, 6) == (Rect{1, 2, 3, 4}));
}

TEST(Ray, DirectionIsNormalised) {
  const Ray ray({1, 0, 0}, {0, 0, 10});
  EXPECT_TRUE(Near(ray.direction(), Vector3::forward()));
  EXPECT_TRUE(Near(ray.GetPoint(2), {1, 0, 2}));
}

TEST(Color, HexAndBytes) {
  struct Case {
    const char* text;
    bool valid;
    Color32 bytes;
  };
  const Case cases[] = {
      {"#FF8000", true, {255, 128, 0, 255}},
      {"#ff800040", true, {255, 128, 0, 64}},
      {"#000000", true, {0, 0, 0, 255}},
      {"FF8000", false, {}},
      {"#FF80", false, {}},
      {"#GG0000", false, {}},
      {"#FF8000F", false, {}},
      {"", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<Color> color = Color::FromHex(c.text);
    ASSERT_EQ(color.has_value(), c.valid);
    if (color) {
      EXPECT_TRUE(color->ToColor32() == c.bytes);
    }
  }
  // Channels clamp first, then scale by 255 and round: 0.5 gives 127.5 and so 128, 0.999 gives
  // 254.7 and so 255. Cutting the fraction off would give 127 and 254.
  const Color32 out = Color{1.5f, -1, 0.5f, 0.999f}.ToColor32();
  EXPECT_TRUE((out == Color32{255, 0, 128, 255}));
  EXPECT_TRUE(Color::Lerp(Color::black(), Color::white(), 2) == Color::white());
  EXPECT_TRUE((Color::red() * Color::grey() == Color{0.5f, 0, 0, 1}));
}

}  // namespace
}  // namespace engine
