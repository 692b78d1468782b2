#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/core/JsonFile.h"
#include "engine/network/HttpClient.h"
#include "engine/network/NetworkModule.h"
#include "support/LocalHttpsServer.h"
#include "support/TestWorld.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Downloads : TestWorld {
  engine::HttpClient& client = engine::InstallNetwork(**this);

  // Runs frames until the download ends, at most `limit` of wall time; the result if it did.
  std::optional<engine::HttpResult> Fetch(engine::HttpRequest request,
                                          std::chrono::seconds limit = std::chrono::seconds(20)) {
    std::optional<engine::HttpResult> result;
    const engine::HttpDownload download =
        client.Get(std::move(request), [&](const engine::HttpResult& r) { result = r; });
    for (const auto end = Clock::now() + limit; !result && Clock::now() < end;) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return result;
  }

  std::filesystem::path file() const { return data.path() / "zephran.txt"; }
};

// Every way a remote site can fail a download: the failure is reported with its reason, the
// file that was there before stays as it was, and no partial file is left.
TEST(HttpClient, AHostileOrFailingServerLeavesTheOldFileAndSaysWhy) {
  LocalHttpsServer server;
  struct Case {
    std::string url;
    bool trusted;
    const char* says;  // in the error; empty for a download that succeeds
    double timeout = 10;
  };
  const Case cases[] = {
      {server.root() + "zephran.txt", true, ""},
      {server.root() + "tohttps/zephran.txt", true, ""},
      {server.root() + "missing-page", true, "404"},
      {server.root() + "big/zephran.txt", true, "larger than 65536 bytes"},
      {server.root() + "bigunsized/zephran.txt", true, "larger than 65536 bytes"},
      {server.root() + "slow/zephran.txt", true, "timed out", 1},
      {server.root() + "tohttp/zephran.txt", true, "http"},
      {server.root() + "zephran.txt", false, "certificate"},
      {"https://127.0.0.1:9/zephran.txt", true, "onnect"},
      {"http://127.0.0.1:9/zephran.txt", true, "http"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url + (c.trusted ? "" : " (untrusted)"));
    Downloads d;
    d.data.Write("zephran.txt", "as before");
    engine::HttpRequest request;
    request.url = c.url;
    request.file = d.file();
    request.maxBytes = 64 * 1024;
    request.timeoutSeconds = c.timeout;
    if (c.trusted) request.extraCaFile = server.ca();
    const auto start = Clock::now();
    const auto result = d.Fetch(request);
    ASSERT_TRUE(result) << "no completion";
    const std::string now = engine::JsonFile::ReadText(d.file());
    if (*c.says == 0) {
      EXPECT_TRUE(result->ok) << result->error;
      EXPECT_EQ(result->status, 200);
      EXPECT_EQ(now, R"({"IsAdsAvailable": false})");
    } else {
      EXPECT_FALSE(result->ok);
      EXPECT_NE(result->error.find(c.says), std::string::npos) << result->error;
      EXPECT_EQ(now, "as before");
    }
    EXPECT_FALSE(std::filesystem::exists(d.file().string() + ".part"));
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(c.timeout > 1 ? 8 : 4));
  }
}

// A download dropped by its owner never calls back, and the client does not wait out a slow
// server when it goes.
TEST(HttpClient, ADroppedDownloadNeverCompletesAndShutdownIsPrompt) {
  LocalHttpsServer server;
  bool called = false;
  auto d = std::make_unique<Downloads>();
  {
    engine::HttpDownload download = d->client.Get(
        {.url = server.root() + "slow/zephran.txt", .file = d->file(), .extraCaFile = server.ca()},
        [&](const engine::HttpResult&) { called = true; });
    EXPECT_TRUE(download.pending());
    d->Frames(5);
  }
  d->Frames(5);
  // A second one still under way when the world goes.
  engine::HttpDownload second = d->client.Get(
      {.url = server.root() + "slow/zephran.txt", .file = d->file(), .extraCaFile = server.ca()},
      [&](const engine::HttpResult&) { called = true; });
  const auto start = Clock::now();
  d.reset();
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
  EXPECT_FALSE(called);
}

}  // namespace
