/*
 * Checks how reflected records turn into JSON text and back. Reading fills a record the caller
 * already holds, so the tests start from known values to tell a kept field from a written one. The
 * result reports on two levels, ok for the text as a whole and problems for single fields, so a
 * record with bad fields still reads as ok.
 */
#include <gtest/gtest.h>

#include "engine/storage/JsonRecord.h"

using engine::JsonRecord;

namespace {

struct Audio {
  float Volume = 1;
  bool Muted = false;
  FLAGFALL_REFLECT(Audio, void, Volume, Muted)
};

enum class Difficulty { Easy, Hard };

// The expected text and the kept values in the tests repeat these defaults, so a change to one of
// them, or to the order of the fields, must be made there too.
struct Profile {
  int Coins = 10;
  std::string Name = "player";
  std::vector<int> Scores{1, 2};
  Audio Sound;
  Difficulty Level = Difficulty::Easy;
  FLAGFALL_REFLECT(Profile, void, Coins, Name, Scores, Sound, Level)
};

TEST(JsonRecord, WritesFieldsInDeclarationOrderWithoutIndentation) {
  EXPECT_EQ(
      JsonRecord::Write(Profile{}),
      R"({"Coins":10,"Name":"player","Scores":[1,2],"Sound":{"Volume":1.0,"Muted":false},"Level":0})");
}

TEST(JsonRecord, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
  Profile p;
  const auto result =
      JsonRecord::Read(R"({"Name": "ann", "Sound": {"Muted": true}, "Extra": 5})", p);
  EXPECT_TRUE(result.ok);
  EXPECT_TRUE(result.problems.empty());
  EXPECT_EQ(p.Name, "ann");
  EXPECT_EQ(p.Coins, 10);
  EXPECT_TRUE(p.Sound.Muted);
  EXPECT_EQ(p.Sound.Volume, 1);
}

TEST(JsonRecord, AWrongTypeKeepsThatFieldAndReadsTheRest) {
  Profile p;
  const auto result = JsonRecord::Read(
      R"({"Coins": "many", "Name": "bo", "Scores": [3, "x"], "Sound": {"Volume": 0.5, "Muted": 1}})",
      p);
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(p.Coins, 10);
  EXPECT_EQ(p.Name, "bo");
  EXPECT_EQ(p.Scores, (std::vector<int>{1, 2})) << "a list with a bad item is kept whole";
  EXPECT_EQ(p.Sound.Volume, 0.5f);
  EXPECT_FALSE(p.Sound.Muted);
  // One problem for each bad field: Coins, Scores and the nested Muted, where 1 does not pass for
  // true.
  ASSERT_EQ(result.problems.size(), 3u);
  EXPECT_NE(result.problems[0].find("Coins"), std::string::npos);
}

TEST(JsonRecord, NumbersAFloatCannotHoldAreBadFields) {
  for (const char* volume : {"1e39", "-1e39", "1e300", "3.5e38"}) {
    Audio a;
    a.Volume = 0.25f;
    const auto result = JsonRecord::Read(std::string(R"({"Volume": )") + volume + "}", a);
    EXPECT_TRUE(result.ok) << volume;
    ASSERT_EQ(result.problems.size(), 1u) << volume;
    EXPECT_NE(result.problems[0].find("range of a float"), std::string::npos) << volume;
    EXPECT_EQ(a.Volume, 0.25f) << volume;
  }
  Audio a;
  EXPECT_TRUE(JsonRecord::Read(R"({"Volume": 3.4e38})", a).problems.empty()) << "a float's largest";
  EXPECT_EQ(a.Volume, 3.4e38f);
}

TEST(JsonRecord, MalformedTextIsReportedAndLeavesTheRecord) {
  // Numbers too large for a double are not syntax errors to the parser, but still unreadable.
  for (const char* text :
       {"", "{", "{\"Coins\": 3,", "not json", "[1, 2]", "42", "{\"Coins\": 1e999}", "1e894"}) {
    Profile p;
    // Not the default 10, so a reset record would show as well as one that took the 3 from the
    // cut-off text.
    p.Coins = 77;
    const auto result = JsonRecord::Read(text, p);
    EXPECT_FALSE(result.ok) << text;
    EXPECT_FALSE(result.error.empty()) << text;
    EXPECT_EQ(p.Coins, 77) << text;
  }
}

TEST(JsonRecord, RoundTrip) {
  Profile p;
  p.Coins = -3;
  p.Name = "quote \" and \\ and ünïcödé";
  // q starts with {1, 2}, so an empty list has to replace what was there.
  p.Scores = {};
  p.Level = Difficulty::Hard;
  Profile q;
  ASSERT_TRUE(JsonRecord::Read(JsonRecord::Write(p), q).ok);
  EXPECT_EQ(JsonRecord::Write(q), JsonRecord::Write(p));
}

}  // namespace
