/*
 * Exercises a string store kept in one file: plain reads and writes, awkward keys and values,
 * files that cannot serve as a store, damaged files, and a writer process killed in the middle of
 * its work. A store opened in an inner block is closed at the end of that block, so what is
 * checked afterwards comes from the file. DamagedStores feeds both the test of the store alone and
 * the test of World, which replaces a damaged file. The crash test forks a writer, follows its
 * reports through a pipe, and uses ValueFor and RoundOf to tell which write each key holds.
 */
#include "engine/storage/KeyValueStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/scene/World.h"
#include "engine/storage/DamagedStoreError.h"
#include "engine/storage/StorageError.h"
#include "support/TempDir.h"

namespace engine {
namespace {

using testing::HasSubstr;

TEST(KeyValueStore, BasicOperationsAndPersistence) {
  TempDir folder;
  const auto file = folder.path() / "nested" / "deeper" / "prefs.db";
  {
    KeyValueStore store(file);
    EXPECT_EQ(store.GetString("missing"), std::nullopt);
    EXPECT_FALSE(store.HasKey("missing"));
    store.SetString("b", "1");
    store.SetString("a", "2");
    store.SetString("b", "3");
    EXPECT_EQ(store.GetString("b"), "3");
    // "b" was written first and twice, yet the list is sorted and names it once.
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"a", "b"}));
    store.DeleteKey("a");
    // Deleting an absent key must be a quiet no-op; an exception here would fail the test.
    store.DeleteKey("never there");
    EXPECT_FALSE(store.HasKey("a"));
    // A default string_view has a null data pointer. It must still be stored as a present value,
    // not as a missing one.
    store.SetString("empty", std::string_view{});
    EXPECT_EQ(store.GetString("empty"), "");
    EXPECT_TRUE(store.HasKey("empty"));
  }
  KeyValueStore reopened(file);
  EXPECT_EQ(reopened.GetString("b"), "3");
  EXPECT_EQ(reopened.Keys(), (std::vector<std::string>{"b", "empty"}));
  reopened.DeleteAll();
  EXPECT_TRUE(reopened.Keys().empty());

  // Moving hands over the open file.
  KeyValueStore moved = std::move(reopened);
  moved.SetString("after move", "ok");
  // The target already has a file of its own open, so the assignment must let go of other.db and
  // take over prefs.db. Reading "after move" below proves which file it serves.
  KeyValueStore assigned(folder.path() / "other.db");
  assigned = std::move(moved);
  EXPECT_EQ(assigned.GetString("after move"), "ok");
}

TEST(KeyValueStore, AwkwardValuesRoundTrip) {
  TempDir folder;
  const auto file = folder.path() / "prefs.db";
  std::string large(5 * 1024 * 1024, 'x');
  // Varies the filler along the string (index 0 gets 'a', 997 gets 'j'), so that misplaced chunks
  // can show up in the comparison, which a uniform string would hide.
  for (std::size_t i = 0; i < large.size(); i += 997)
    large[i] = static_cast<char>('a' + i % 26);
  const std::vector<std::pair<std::string, std::string>> pairs = {
      {"quotes", R"(it's "quoted" `back` \slash)"},
      {"'; DROP TABLE kv; --", "'); DELETE FROM kv; --"},
      {"unicode ключ 鍵", "héllo wörld — 日本語 🎯 \u00e9\u0301"},
      {"percent %s %d ?1", "?2 :name @x $y"},
      {"large", large},
      {"", "empty key"},
  };
  {
    KeyValueStore store(file);
    for (const auto& [key, value] : pairs)
      store.SetString(key, value);
  }
  KeyValueStore store(file);
  for (const auto& [key, value] : pairs) {
    SCOPED_TRACE(key);
    const auto read = store.GetString(key);
    ASSERT_TRUE(read.has_value());
    // Compares inside EXPECT_TRUE because EXPECT_EQ would print both strings on failure, and one
    // of them is 5 MiB long.
    EXPECT_TRUE(*read == value) << "sizes " << read->size() << " and " << value.size();
  }
  // The keys are all distinct, so a smaller count means that two of them were merged.
  EXPECT_EQ(store.Keys().size(), pairs.size());
}

TEST(KeyValueStore, UnusableFilesThrowStorageErrorNamingThePath) {
  TempDir folder;
  const auto text = folder.path() / "notes.db";
  // The temporary stream closes at the end of the statement, so the bytes are in the file before a
  // store opens it.
  std::ofstream(text) << std::string(4096, 'n') << "this is not a database";
  const auto tiny = folder.path() / "tiny.db";
  std::ofstream(tiny) << "hello";
  const auto directory = folder.path() / "a folder.db";
  std::filesystem::create_directory(directory);
  // The parent of this path is a regular file, so no folder can be created to hold the store.
  const auto underFile = text / "prefs.db";

  struct Case {
    std::filesystem::path path;
    const char* reason;
  };
  const Case cases[] = {
      {text, "not a database"}, {tiny, "not a database"}, {directory, ""}, {underFile, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    try {
      KeyValueStore store(c.path);
      // Reached only if the constructor did not throw.
      ADD_FAILURE() << "opened";
    } catch (const StorageError& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.path.string()));
      EXPECT_THAT(e.what(), HasSubstr(c.reason));
      EXPECT_EQ(e.path(), c.path);
    }
  }
}

std::string FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a phone's data folder can end up holding under the store's name.
std::vector<std::pair<std::string, std::string>> DamagedStores(
    const std::filesystem::path& scratch) {
  // A fixed seed gives the same noise on every run, so a failure can be repeated.
  std::mt19937 random(5);
  std::string noise(8192, '\0');
  for (char& c : noise)
    c = static_cast<char>(random());
  {
    // Six values of 3000 bytes make 18,000 bytes of content, so a cut at 6,000 bytes is bound to
    // lose some of it.
    KeyValueStore store(scratch);
    for (int i = 0; i < 6; ++i)
      store.SetString("key" + std::to_string(i), std::string(3000, static_cast<char>('a' + i)));
  }
  const std::string sound = FileBytes(scratch);
  // Without this, substr(0, 6000) could return the whole file, and the "cut" case would be a sound
  // store.
  EXPECT_GT(sound.size(), 6000u) << "checkpointed into the file when the store closed";
  return {{"random bytes", noise},
          {"a JSON text", R"({"Weapons":[1,2,0,1],"GameSettings":{"Volume":0.5}})"},
          {"cut to 6,000 bytes", sound.substr(0, 6000)},
          {"cut to 50 bytes", sound.substr(0, 50)}};
}

TEST(KeyValueStore, DamagedFilesAreToldApartFromUnusableOnes) {
  TempDir folder;
  const auto file = folder.path() / "prefs.db";
  for (const auto& [name, bytes] : DamagedStores(folder.path() / "sound.db")) {
    SCOPED_TRACE(name);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    EXPECT_THROW(KeyValueStore{file}, DamagedStoreError);
    EXPECT_EQ(FileBytes(file), bytes) << "opening it changed nothing";
  }
  const auto directory = folder.path() / "a folder.db";
  std::filesystem::create_directory(directory);
  // Handlers are tried in order, so the one for DamagedStoreError has to stay ahead of the one for
  // StorageError to tell the two apart.
  try {
    KeyValueStore store(directory);
    ADD_FAILURE() << "opened";
  } catch (const DamagedStoreError&) {
    ADD_FAILURE() << "a folder cannot be set aside as a damaged file";
  } catch (const StorageError&) {
  }
}

TEST(KeyValueStore, ADamagedStoreIsSetAsideAndTheWorldStartsWithAFreshOne) {
  TempDir folder;
  const auto data = folder.path() / "data";
  const auto file = data / "prefs.db";
  for (const auto& [name, bytes] : DamagedStores(folder.path() / "sound.db")) {
    SCOPED_TRACE(name);
    // Starts each case from an empty folder; files set aside in an earlier round would upset the
    // count of two below.
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    std::ofstream(file, std::ios::binary) << bytes;
    std::ofstream(data / "prefs.db-wal", std::ios::binary) << "a log of the damaged file";
    World::Options options;
    options.dataDir = data;
    options.consoleLog = false;
    World world(options);
    // Attached before the first call to world.prefs(), so that the warning about the damaged file
    // is captured.
    LogCapture log(world.log());
    world.prefs().SetString("saveKey", "{}");
    EXPECT_EQ(world.prefs().Keys(), std::vector<std::string>{"saveKey"}) << "a fresh store";
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    EXPECT_THAT(log.lines()[0].text, HasSubstr(file.string()));

    std::vector<std::filesystem::path> aside;
    for (const auto& entry : std::filesystem::directory_iterator(data))
      if (entry.path().filename().string().starts_with("prefs.db.damaged-"))
        aside.push_back(entry.path());
    // Directory order is unspecified. Sorting puts the set-aside file before its log, whose name
    // is the same plus "-wal".
    std::sort(aside.begin(), aside.end());
    ASSERT_EQ(aside.size(), 2u) << "the file and its log, kept beside the fresh store";
    EXPECT_EQ(FileBytes(aside[0]), bytes);
    EXPECT_EQ(aside[1], aside[0].string() + "-wal");
    EXPECT_EQ(FileBytes(aside[1]), "a log of the damaged file");
    EXPECT_THAT(log.lines()[0].text, HasSubstr(aside[0].string()));
  }
}

// The value the writer stores for round `round` of key `key`: long enough to span several
// database pages, and checkable in full.
std::string ValueFor(int key, long round) {
  // Round 8 of key 1 starts with "1:8:" and is filled with 'J' up to 7000 bytes (8 % 7 = 1, and
  // 'A' + 9). Length and filler change from one round to the next, so a mix of two neighbouring
  // rounds matches neither.
  std::string value = std::to_string(key) + ":" + std::to_string(round) + ":";
  value.resize(6000 + static_cast<std::size_t>(round % 7) * 1000,
               static_cast<char>('A' + (round + key) % 26));
  return value;
}

// Parses the round from a value and checks the value is exactly the one written then.
long RoundOf(int key, const std::string& value) {
  // In "1:8:JJJ" the colons are at 1 and 3, which leaves "8" as the round. Without a colon, first
  // + 1 wraps to 0; that does no harm, as both positions are tested before use.
  const auto first = value.find(':');
  const auto second = value.find(':', first + 1);
  if (first == std::string::npos || second == std::string::npos) return -1;
  const long round = std::stol(value.substr(first + 1, second - first - 1));
  return value == ValueFor(key, round) ? round : -1;
}

// Kills a child process on the way out, whatever happened.
class Child {
 public:
  explicit Child(pid_t pid) : _pid(pid) {}
  ~Child() {
    // After Kill the pid is -1, which kill() takes to mean every process the caller may signal, so
    // the check must stay.
    if (_pid > 0) Kill();
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  // SIGKILL cannot be caught, so the child gets no chance to close its store. waitpid then reaps
  // it, and the raw wait status is returned for WIFSIGNALED.
  int Kill() {
    ::kill(_pid, SIGKILL);
    int status = 0;
    ::waitpid(_pid, &status, 0);
    _pid = -1;
    return status;
  }

 private:
  pid_t _pid;
};

// A child process writes round after round of values (each key in turn) and reports each
// finished SetString through a pipe; it is SIGKILLed at a random moment. Afterwards every key
// must hold a complete value: the one of the last reported write or of the write in flight.
void CrashWhileWriting(int keyCount, unsigned seed) {
  SCOPED_TRACE(testing::Message() << keyCount << " keys, seed " << seed);
  std::mt19937 rng(seed);
  TempDir folder;
  const auto file = folder.path() / "prefs.db";
  {
    KeyValueStore store(file);
    for (int k = 0; k < keyCount; ++k)
      store.SetString("key" + std::to_string(k), ValueFor(k, 0));
  }

  int fds[2];
  // A failed ASSERT leaves only this function, so the remaining seeds still run.
  ASSERT_EQ(::pipe(fds), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::close(fds[0]);
    // The child leaves only through _exit, which skips destructors and exit handlers; otherwise
    // its copies of the parent's objects would be cleaned up here too.
    try {
      KeyValueStore store(file);
      for (long round = 1; round < 1'000'000; ++round) {
        for (int k = 0; k < keyCount; ++k) {
          store.SetString("key" + std::to_string(k), ValueFor(k, round));
          // Numbers the writes without gaps: with 4 keys, round 3 of key 2 is 3 * 4 + 2 = 14, and
          // the next write is 15. Round 0 was written before the fork.
          const long done = round * keyCount + k;
          if (::write(fds[1], &done, sizeof done) != sizeof done) ::_exit(3);
        }
      }
    } catch (...) {
      ::_exit(2);
    }
    ::_exit(1);
  }
  ::close(fds[1]);
  // Guards the child from here on, as a failing ASSERT below returns early.
  Child child(pid);

  // Let a random number of writes finish, then kill at a random moment inside the next ones.
  const long target = std::uniform_int_distribution<long>(1, 40)(rng);
  long done = -1;
  long lastDone = 0;
  while (lastDone < target && ::read(fds[0], &done, sizeof done) == sizeof done)
    lastDone = done;
  std::this_thread::sleep_for(
      std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(rng)));
  const int status = child.Kill();
  ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with " << status;
  // Collects reports sent before the kill but not yet read. The loop ends at end of file, which
  // needs the parent's own write end closed and the child dead.
  while (::read(fds[0], &done, sizeof done) == sizeof done)
    lastDone = done;
  ::close(fds[0]);
  ASSERT_GE(lastDone, target);

  // Write number n (counting from keyCount) is round n / keyCount of key n % keyCount.
  KeyValueStore store(file);
  for (int k = 0; k < keyCount; ++k) {
    SCOPED_TRACE(testing::Message() << "key" << k << ", last reported write " << lastDone);
    const auto value = store.GetString("key" + std::to_string(k));
    ASSERT_TRUE(value.has_value()) << "missing";
    const long round = RoundOf(k, *value);
    ASSERT_GE(round, 0) << "torn value of " << value->size() << " bytes";
    const long lastReported = (lastDone - k) / keyCount;  // last reported round of this key
    const long inFlight = lastDone + 1;
    const bool inFlightIsThisKey = inFlight % keyCount == k;
    // With 4 keys and last report 14, key 2 must hold round 3 and key 3 round 2. Write 15 may have
    // landed unreported, so key 3 may also hold round 3.
    EXPECT_TRUE(round == lastReported || (inFlightIsThisKey && round == inFlight / keyCount))
        << "round " << round << ", expected " << lastReported;
  }
}

// The seeds of the kill moments: a fixed list, so that a failure can be run again, and as many
// random ones as FLAGFALL_RANDOM_SEEDS asks for (each failure names its seed; add it to the list
// to replay it).
std::vector<unsigned> KillSeeds() {
  std::vector<unsigned> seeds{1, 2, 3, 5, 8, 13, 21, 34};
  if (const char* extra = std::getenv("FLAGFALL_RANDOM_SEEDS")) {
    std::random_device device;
    // Text that is not a number gives 0 from atoi, and then no random seeds are added.
    for (int i = std::atoi(extra); i > 0; --i)
      seeds.push_back(device());
  }
  return seeds;
}

TEST(KeyValueStore, KilledWriterLeavesOldOrNewValueOfEveryKey) {
  // With one key the write in flight always hits the key being checked; with four, the other three
  // must be untouched by it.
  for (const int keys : {1, 4})
    for (const unsigned seed : KillSeeds())
      CrashWhileWriting(keys, seed);
}

}  // namespace
}  // namespace engine
