// The advertising manager with the desktop's advertising and the remote switch fetched from a
// local HTTPS server: what the switch file may say, and how rewards reach their requesters.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "OnLoadout.h"
#include "engine/ads/PlaceholderAdProvider.h"
#include "support/LocalHttpsServer.h"

namespace {

// The switch's site and the authority to trust for it, as the command line gives them.
BootWorld::Prepare Site(const std::string& root, const std::string& ca) {
  return [root, ca](engine::World& w) {
    w.assets().OverrideSetting(AdsSettings::kAsset, "GLOBAL_SITE_LINK", root);
    w.assets().OverrideSetting(AdsSettings::kAsset, "CertificateAuthority", ca);
  };
}

// Frames until the switch's download has ended (it runs on a thread of its own).
void AwaitSwitch(BootWorld& m) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (AdsManager::Instance(*m.world)->switchPending() &&
         std::chrono::steady_clock::now() < end) {
    m.Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_FALSE(AdsManager::Instance(*m.world)->switchPending());
  m.Frames(1);
}

int LinesWith(const engine::LogCapture& log, std::string_view fragment) {
  int n = 0;
  for (const auto& line : log.lines())
    n += line.text.find(fragment) != std::string::npos;
  return n;
}

TEST(AdsSwitch, SwitchedOffByTheSiteAnUnlockPressChangesNothingAndLogsNothing) {
  LocalHttpsServer server;
  OnLoadout m(R"({"LoadLevelSettings":{"botsCount":0}})", {}, {},
              Site(server.root(), server.ca().string()));
  AwaitSwitch(m);
  EXPECT_FALSE(AdsManager::zephranSettings(*m.world).IsAdsAvailable);
  EXPECT_TRUE(std::filesystem::exists(m.data.path() / "zephran.txt")) << "stored as it came";
  m.Open("First");
  const std::size_t lines = m.log->lines().size();
  m.PressIn(12, "UnlockButton");
  m.Frames(10);
  EXPECT_EQ(m.log->lines().size(), lines);
  EXPECT_EQ(m.Record(12)->RewardsCount, 0);
}

TEST(AdsSwitch, WithoutNetworkItStaysOnAndTheErrorIsLoggedOnce) {
  OnLoadout m;  // its site: a port nobody listens on
  AwaitSwitch(m);
  m.Frames(600);
  EXPECT_TRUE(AdsManager::zephranSettings(*m.world).IsAdsAvailable);
  EXPECT_EQ(LinesWith(*m.log, "Advertising switch not downloaded (advertising stays on): "), 1);
  m.Open("First");
  m.PressIn(12, "UnlockButton");
  EXPECT_EQ(m.Record(12)->RewardsCount, 1) << "advertisements go on";
}

// Whatever else the site sends leaves the switch on, with one line that says why.
TEST(AdsSwitch, AnythingButTheExpectedObjectLeavesItAsItWasWithOneLine) {
  LocalHttpsServer server;
  struct Case {
    const char* path;
    bool trusted;
    const char* says;
  };
  const Case cases[] = {
      {"notjson/", true, "the file is not JSON"},
      {"empty/", true, "the file is empty"},
      {"array/", true, "the file holds a JSON array, not an object"},
      {"string/", true, "IsAdsAvailable is a string, not a boolean"},
      {"missing/", true, "the object has no IsAdsAvailable"},
      {"big/", true, "larger than 65536 bytes"},
      {"bigunsized/", true, "larger than 65536 bytes"},
      {"tohttp/", true, "http"},
      {"nothere/", true, "404"},
      {"", false, "certificate"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + (c.trusted ? "" : " (untrusted)"));
    BootWorld m("", {}, {},
                Site(server.root() + c.path, c.trusted ? server.ca().string() : std::string()));
    AwaitSwitch(m);
    EXPECT_TRUE(AdsManager::zephranSettings(*m.world).IsAdsAvailable);
    EXPECT_EQ(LinesWith(*m.log, "Advertising switch"), 1);
    EXPECT_EQ(LinesWith(*m.log, c.says), 1);
    EXPECT_FALSE(std::filesystem::exists(m.data.path() / "zephran.txt.part"));
  }
}

// Two requests in turn before the first advertisement pays: the reward carries the last id.
TEST(AdsManager, TheRewardCarriesTheIdOfTheLastRequest) {
  OnLoadout m;
  std::vector<int> rewarded;
  m.ads().OnReward.Add([&](int id) { rewarded.push_back(id); });
  m.ads().ShowRewarded(12);
  m.ads().ShowRewarded(13);
  m.Frames(3);
  EXPECT_EQ(rewarded, std::vector<int>{13});
  EXPECT_TRUE(m.log->Contains("Rewarded hasn't loaded")) << "the second found the first on screen";
}

// Closed before it pays: no reward, and the next advertisement is asked for all the same.
TEST(AdsManager, ARewardedAdvertisementClosedEarlyGivesNothingAndAnotherFollows) {
  OnLoadout m(R"({"LoadLevelSettings":{"botsCount":0}})", {}, {.closeEarly = true});
  int rewards = 0;
  m.ads().OnReward.Add([&](int) { ++rewards; });
  m.Open("First");
  m.PressIn(12, "UnlockButton");
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(m.Record(12)->RewardsCount, 0);
  EXPECT_EQ(m.TextIn(12, "UnlockButton/Label"), "0/2");
  m.world->GetSubsystem<engine::PlaceholderAdProvider>()->SetCloseEarly(false);
  m.PressIn(12, "UnlockButton");
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(m.Record(12)->RewardsCount, 1);
}

}  // namespace
