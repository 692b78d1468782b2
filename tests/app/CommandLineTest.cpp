/*
 * Checks how the command line treats bad numbers by calling the parser directly. Some values are
 * refused with an exception that names the option and quotes the value; match settings out of
 * range are accepted, replaced and reported as warnings. Both tests loop over tables under a
 * scoped trace, so a failure shows the arguments behind it.
 */
#include "app/CommandLine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using testing::HasSubstr;

TEST(CommandLine, NumbersThatAreNotFiniteAreRefused) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--max-game-seconds", "nan"},
        {"--max-game-seconds", "inf"},
        {"--screenshot-at", "-inf"},
        {"--max-game-seconds", "1e999"},
        {"--frames", "many"}}) {
    SCOPED_TRACE(args[0] + " " + args[1]);
    try {
      CommandLine::Parse(args);
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_THAT(e.what(), HasSubstr(args[0]));
      EXPECT_THAT(e.what(), HasSubstr("'" + args[1] + "'"));
    }
  }
  try {
    // The final x makes these 5001 characters no number; with a message under 400 characters, the
    // whole value cannot be in it.
    CommandLine::Parse({"--bots", std::string(5000, '7') + "x"});
    ADD_FAILURE() << "accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_LT(std::string(e.what()).size(), 400u) << "quotes little of a long value";
  }
}

TEST(CommandLine, MatchSetupOutsideTheMenusRangesIsClampedWithAWarning) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> warnings;
    // Here -1 means the option was left unset, which value_or(-1) yields for an empty optional.
    int bots, victoryScore, spawnTime;
    float balance;
  };
  // A balance of nan or -inf has no nearest end to clamp to and becomes 0.5, while 1.5 becomes 1.
  // With --soak, a victory score of 100000 is kept and brings no warning.
  const Case cases[] = {
      {{"--bots", "12", "--balance", "0.25", "--victory-score", "80", "--spawn-time", "3"},
       {},
       12,
       80,
       3,
       0.25f},
      {{"--bots", "2147483647", "--balance", "nan", "--victory-score", "100000", "--spawn-time",
        "0"},
       {"--bots 2147483647 is outside 0..40; 40 is used", "--balance nan is not a number",
        "--victory-score 100000 is outside 10..300; 300 is used",
        "--spawn-time 0 is outside 1..30; 1 is used"},
       40,
       300,
       1,
       0.5f},
      {{"--bots", "-3", "--balance", "-inf", "--victory-score", "-1", "--spawn-time", "99"},
       {"--bots -3", "--balance -inf is not a number", "--victory-score -1", "--spawn-time 99"},
       0,
       10,
       30,
       0.5f},
      {{"--balance", "1.5"}, {"--balance 1.5 is outside 0..1; 1 is used"}, -1, -1, -1, 1},
      {{"--victory-score", "100000", "--soak"}, {}, -1, 100000, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const CommandLine line = CommandLine::Parse(c.args);
    // Fatal, because the loop below indexes line.warnings by the expected count.
    ASSERT_EQ(line.warnings.size(), c.warnings.size()) << testing::PrintToString(line.warnings);
    for (std::size_t i = 0; i < c.warnings.size(); ++i)
      EXPECT_THAT(line.warnings[i], HasSubstr(c.warnings[i]));
    EXPECT_EQ(line.bots.value_or(-1), c.bots);
    EXPECT_EQ(line.victoryScore.value_or(-1), c.victoryScore);
    EXPECT_EQ(line.spawnTime.value_or(-1), c.spawnTime);
    EXPECT_EQ(line.balance.value_or(-1), c.balance);
  }
}

}  // namespace
