// The flagfall executable started on damaged and hostile files, the way a player's phone can
// hold them: each start gives a clear message and the exit status a start should give, and a
// start that can go on does.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/navigation/NavMeshCache.h"
#include "engine/storage/KeyValueStore.h"
#include "support/ProgramLauncher.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// What one run leaves behind. The initial -1 is no status a finished process can give, since exits
// fall in 0 to 255 and deaths by signal are counted from 128 up.
struct Started {
  int status = -1;
  std::string output;  // stdout and stderr together
};

// Runs the executable to its end and collects its status and output. Because it waits for the
// child, two starts on one data folder never overlap. The output file is emptied at each start, so
// a second run's text holds nothing of the first.
Started Flagfall(const TempDir& scratch, std::vector<std::string> args) {
  const fs::path out = scratch.path() / "output.txt";
  const std::vector<std::string> command = ProgramCommand(FLAGFALL_BINARY);
  // The launch command goes in front of the test's arguments, so its first word becomes argv[0],
  // the path that execv runs without searching PATH.
  args.insert(args.begin(), command.begin(), command.end());
  const pid_t pid = fork();
  if (pid == 0) {
    const int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Both streams share one open file and so one write position. Opened separately, each would
    // start at 0 and overwrite the other's text.
    dup2(fd, 1);
    dup2(fd, 2);
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which must stay unchanged until execv takes
    // over. The list has to end in a null pointer.
    for (std::string& a : args)
      argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only when execv fails. _exit leaves without flushing the stdio buffers copied from
    // the test process, which would otherwise print their contents twice.
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  std::ifstream in(out, std::ios::binary);
  // A death by signal becomes 128 plus its number, as in a shell: a segmentation fault, signal 11,
  // gives 139. A crash therefore can't pass for the 0, 1 or 2 that the cases expect.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status),
          std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())};
}

std::string FileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The shipped navigation mesh of map 1 with each tile's polygon count inflated, under a
// checksum that matches: a file that passes every check of the file itself.
void WriteCraftedNavigationCache(const fs::path& file) {
  const std::string shipped =
      FileBytes(fs::path(FLAGFALL_ASSETS_DIR) / "maps/Map1/navmesh.navmesh");
  std::uint64_t hash = 0;
  // Copied with memcpy because offset 12 isn't a multiple of 8. The same hash goes to Decode and
  // then to Write, so the crafted file still passes as belonging to this map.
  std::memcpy(&hash, shipped.data() + 12, sizeof hash);  // after the magic and the version
  auto read = engine::NavMeshCache::Decode({shipped.begin(), shipped.end()}, hash);
  ASSERT_TRUE(read.data) << read.problem;
  // Four bytes of 0x7f make 0x7f7f7f7f, a count of 2139062143 that stays positive as a signed int,
  // far more polygons than the tile's bytes hold.
  for (auto& tile : read.data->tiles)
    std::memset(tile.bytes.data() + 24, 0x7f, 4);  // dtMeshHeader::polyCount
  ASSERT_EQ(engine::NavMeshCache::Write(file, hash, *read.data), "");
}

// An assets folder that is the game's own but for a damaged map 1 heightmap.
void LinkAssetsWithADamagedHeightmap(const fs::path& assets) {
  // Real folders are made only on the way to the changed file; the rest are links, so the shipped
  // assets are neither copied nor altered. Each loop leaves out the name that is made separately,
  // as create_symlink throws when the name already exists.
  const fs::path real = FLAGFALL_ASSETS_DIR;
  fs::create_directories(assets / "maps" / "Map1");
  for (const auto& entry : fs::directory_iterator(real))
    if (entry.path().filename() != "maps")
      fs::create_symlink(entry.path(), assets / entry.path().filename());
  for (const auto& entry : fs::directory_iterator(real / "maps"))
    if (entry.path().filename() != "Map1")
      fs::create_symlink(entry.path(), assets / "maps" / entry.path().filename());
  for (const auto& entry : fs::directory_iterator(real / "maps" / "Map1"))
    if (entry.path().filename() != "heightmap.png")
      fs::create_symlink(entry.path(), assets / "maps" / "Map1" / entry.path().filename());
  std::string png = FileBytes(real / "maps/Map1/heightmap.png");
  // The bytes are overwritten in place, so the file keeps its length and only its contents
  // disagree with the stored checksum. The image has to be at least 5100 bytes long.
  std::fill(png.begin() + 5000, png.begin() + 5100, '\0');  // inside the pixel data
  std::ofstream(assets / "maps/Map1/heightmap.png", std::ios::binary) << png;
}

TEST(HostileInput, EachStartSaysWhatIsWrongAndGoesOnWhereItCan) {
  const std::vector<std::string> match = {"--headless", "--autoplay", "--max-game-seconds", "10",
                                          "--summary"};
  struct Case {
    const char* name;
    // May be empty when the arguments alone are at fault. It runs before the start, with the data
    // folder already created.
    std::function<void(const fs::path& data, const fs::path& scratch)> prepare;
    std::vector<std::string> args;
    int status;
    std::vector<std::string> said;
    // The next start on the same data folder.
    std::vector<std::string> thenSaid = {};
    std::vector<std::string> thenNotSaid = {};
  };
  // Status 2 is for a bad command line, 1 for content the game can't go on without, and 0 for
  // damage it recovers from and plays on.
  const Case cases[] = {
      {"a limit that is not a number",
       {},
       {"--headless", "--max-game-seconds", "nan"},
       2,
       {"--max-game-seconds expects a finite number, got 'nan'", "usage:"}},
      {"prefs.db of random bytes",
       [](const fs::path& data, const fs::path&) {
         // A fixed seed gives the same noise on every run, so a failure can be repeated.
         std::mt19937 random(9);
         std::string noise(6000, '\0');
         for (char& c : noise)
           c = static_cast<char>(random());
         std::ofstream(data / "prefs.db", std::ios::binary) << noise;
       },
       match,
       0,
       {"Saved data is damaged", "prefs.db.damaged-", R"("result":)"},
       {},
       {"damaged"}},
      {"a record asking for 2147483647 bots",
       [](const fs::path& data, const fs::path&) {
         // The temporary store is destroyed at the end of this statement, before the program opens
         // the same prefs.db. The balance of 1e39 is beyond the largest float, about 3.4e38.
         engine::KeyValueStore(data / "prefs.db")
             .SetString("saveKey",
                        R"({"LoadLevelSettings":{"botsCount":2147483647,"botTeamBalance":1e39}})");
       },
       match,
       0,
       {"botsCount': 2147483647 is outside 0..40; 40 is used", "1e+39", R"("botsCount":40,)",
        R"("botTeamBalance":0.5,)"}},
      {"children 18,000 deep",
       [](const fs::path&, const fs::path& scratch) {
         std::string text = R"({"objects": [)";
         // Each level opens an object and an array, and the second loop closes both, so the JSON
         // is well formed and only its depth is at fault.
         for (int i = 0; i < 18000; ++i)
           text += R"({"name": "N", "children": [)";
         text += "{}";
         for (int i = 0; i < 18000; ++i)
           text += "]}";
         std::ofstream(scratch / "deep.scene.json") << text << "]}";
       },
       {"--headless", "--frames", "5"},
       1,
       {"deep.scene.json", "nest deeper than 256"}},
      {"a navigation cache with inflated tiles",
       [](const fs::path& data, const fs::path&) {
         // The first start must report the file and still finish its match. The second must load
         // 64 tiles from the cache, which shows that the first replaced the crafted file.
         WriteCraftedNavigationCache(data / "navmesh" / "Map1.navmesh");
       },
       match,
       0,
       {"Navigation cache", "Map1.navmesh is damaged", R"("result":)"},
       {"Navigation mesh 'Map1': 64 tiles, from the cache"},
       {"is damaged"}},
      {"a heightmap damaged inside its pixels",
       [](const fs::path&, const fs::path& scratch) {
         LinkAssetsWithADamagedHeightmap(scratch / "assets");
       },
       match,
       1,
       {"heightmap.png", "fails its checksum"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir scratch;
    const fs::path data = scratch.path() / "data";
    fs::create_directories(data);
    if (c.prepare) c.prepare(data, scratch.path());
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--data-dir", data.string()});
    // A prepare step passes extra arguments by leaving a file or folder of a known name in
    // scratch, so these names must match the ones used in the cases.
    if (fs::exists(scratch.path() / "assets"))
      args.insert(args.end(), {"--assets-dir", (scratch.path() / "assets").string()});
    if (fs::exists(scratch.path() / "deep.scene.json"))
      args.insert(args.end(), {"--scene", (scratch.path() / "deep.scene.json").string()});
    const Started run = Flagfall(scratch, args);
    EXPECT_EQ(run.status, c.status) << run.output.substr(0, 2000);
    for (const std::string& s : c.said)
      EXPECT_THAT(run.output, HasSubstr(s));
    // The deep scene alone is 29 characters for each of 18000 levels, about 522,000, so a message
    // that echoed it whole would break this limit.
    EXPECT_LT(run.output.size(), 100'000u) << "quotes little of what is wrong";
    // Cases that list nothing for a second start end here. The others must recover, since the next
    // start is expected to exit with 0 whatever the first gave.
    if (c.thenSaid.empty() && c.thenNotSaid.empty()) continue;
    const Started next = Flagfall(scratch, args);
    EXPECT_EQ(next.status, 0) << next.output.substr(0, 2000);
    for (const std::string& s : c.thenSaid)
      EXPECT_THAT(next.output, HasSubstr(s));
    for (const std::string& s : c.thenNotSaid)
      EXPECT_THAT(next.output, testing::Not(HasSubstr(s)));
  }
}

}  // namespace
