/*
 * Pins down the random generator: how raw bits become numbers in a range, which sequence a seed
 * gives, and how its geometric samples are spread. The mapping functions take the bits as an
 * argument, so the extremes can be tried directly without waiting for a draw to hit them.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <vector>

namespace engine {
namespace {

TEST(Random, UnitMappingReachesBothEnds) {
  EXPECT_EQ(Random::UnitFromBits(0), 0.0f);
  EXPECT_EQ(Random::UnitFromBits(0xFF), 0.0f);  // only the top 24 bits count
  EXPECT_EQ(Random::UnitFromBits(0xFFFFFFFF), 1.0f);
  // The top 24 bits are 0xFFFFFE here, one step below the largest; 0x100 is one step above zero.
  EXPECT_LT(Random::UnitFromBits(0xFFFFFEFF), 1.0f);
  EXPECT_GT(Random::UnitFromBits(0x100), 0.0f);
}

TEST(Random, FloatRangeIncludesBothEndsAndNeverLeavesThem) {
  struct Case {
    float min, max;
  };
  // Includes equal ends, reversed ends and a span so wide that rounding could carry a result past
  // the small upper end.
  const Case cases[] = {{0.1f, 0.7f}, {-3.3f, 12.9f}, {5, 5}, {2, -2}, {-1e6f, 1e-3f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
    // Zero bits give the first argument and full bits the second, exactly and also when they are
    // reversed: 2 and -2.
    EXPECT_EQ(Random::RangeFromBits(c.min, c.max, 0), c.min);
    EXPECT_EQ(Random::RangeFromBits(c.min, c.max, 0xFFFFFFFF), c.max);
    const float lo = std::fmin(c.min, c.max), hi = std::fmax(c.min, c.max);
    for (std::uint32_t bits : {0x00000100u, 0x7FFFFFFFu, 0xFFFFFE00u, 0xFFFFFD00u}) {
      const float v = Random::RangeFromBits(c.min, c.max, bits);
      EXPECT_GE(v, lo);
      EXPECT_LE(v, hi);
    }
  }
}

TEST(Random, IntRangeExcludesTheTop) {
  Random random(7);
  std::set<int> seen;
  // Enough draws that missing one of the six values is practically impossible.
  for (int i = 0; i < 2000; ++i)
    seen.insert(random.Range(-3, 3));
  EXPECT_EQ(seen, (std::set<int>{-3, -2, -1, 0, 1, 2}));

  struct Case {
    int min, max, only;
  };
  // An equal or reversed range gives its first argument, so (5, 2) is 5.
  for (const Case& c :
       {Case{0, 1, 0}, Case{5, 5, 5}, Case{5, 2, 5}, Case{INT_MAX - 1, INT_MAX, INT_MAX - 1}})
    for (int i = 0; i < 20; ++i)
      EXPECT_EQ(random.Range(c.min, c.max), c.only);

  // The width of this range doesn't fit in an int, so computing it as one would overflow.
  for (int i = 0; i < 1000; ++i) {
    const int v = random.Range(INT_MIN, INT_MAX);
    EXPECT_LT(v, INT_MAX);
  }
}

TEST(Random, ASeedGivesTheSameSequenceEverywhere) {
  // Fixed for good: saved seeds and recorded matches depend on these numbers.
  Random random(42);
  const std::vector<std::uint32_t> expected = {0x69E85A2Au, 0xF843FAD0u, 0x0105185Fu,
                                               0x8A1F1EA6u, 0xA66BE2A9u, 0x9844904Eu};
  std::vector<std::uint32_t> actual;
  for (std::size_t i = 0; i < expected.size(); ++i)
    actual.push_back(random.NextUInt());
  EXPECT_EQ(actual, expected);

  Random a(123), b(123), c(124);
  // The two generators stay in step only if each kind of draw uses up the same amount of state in
  // both.
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
    EXPECT_EQ(a.Range(-1.0f, 1.0f), b.Range(-1.0f, 1.0f));
    EXPECT_TRUE(a.rotation() == b.rotation());
  }
  EXPECT_NE(a.NextUInt(), c.NextUInt());

  // A saved state replays; the all-zero state (which would stick at zero) is refused.
  const Random::State saved = a.state();
  const std::uint32_t next = a.NextUInt();
  a.SetState(saved);
  EXPECT_EQ(a.NextUInt(), next);
  a.SetState(Random::State{});
  // One draw may rightly be 0, so two are combined.
  EXPECT_NE(a.NextUInt() | a.NextUInt(), 0u);
}

TEST(Random, GeometricSamplesStayInTheirShapes) {
  Random random(1);
  // Adds up 2000 unit vectors. Evenly spread directions nearly cancel, leaving a mean of about
  // 1/sqrt(2000) = 0.02, well below the limit of 0.1.
  Vector3 sum;
  for (int i = 0; i < 2000; ++i) {
    ASSERT_LE(random.insideUnitSphere().sqrMagnitude(), 1.0f);
    ASSERT_LE(random.insideUnitCircle().sqrMagnitude(), 1.0f);
    const Vector3 on = random.onUnitSphere();
    ASSERT_NEAR(on.magnitude(), 1.0f, 1e-6f);
    sum += on;
    const Quaternion q = random.rotation();
    // The dot product with itself is the squared length, 1 for a valid rotation.
    ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-6f);
  }
  // No direction is favoured (a sign or axis slip would show here).
  EXPECT_LT((sum / 2000.0f).magnitude(), 0.1f);
}

}  // namespace
}  // namespace engine
