#include <gtest/gtest.h>

#include "Source/Scripts/UI/SliderText.h"

namespace {

TEST(SliderText, WholeNumbersBareOthersToOneDecimalTiesToEven) {
  const struct {
    float value;
    const char* shown;
  } cases[] = {
      {3.0f, "3"},    {2.46f, "2.5"}, {0.25f, "0.2"},  // 0.25 is an exact tie
      {0.35f, "0.3"},                                  // just under the tie as a float
      {2.96f, "3"},   {120, "120"},   {-0.04f, "0"},  {-1.25f, "-1.2"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SliderText::Format(c.value), c.shown) << c.value;
}

}  // namespace
