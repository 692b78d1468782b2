/*
 * Checks that a baked mesh is stored in a file and read back only while the file is intact and
 * matches the input. Tests go through Load, which uses the fixture's one path and log, so a call's
 * result depends on what the call before it left on disk. The log is part of the contract: a hit
 * and a first build raise no warning, while a stale or damaged file is reported with its path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "NavTestGeometry.h"
#include "engine/core/Log.h"
#include "engine/core/LogCapture.h"
#include "engine/navigation/NavMesh.h"
#include "support/TempDir.h"

using engine::Log;
using engine::LogCapture;
using engine::LogLevel;
using engine::NavMesh;
using engine::NavMeshBuildInput;

namespace {

class NavMeshCacheTest : public ::testing::Test {
 protected:
  // Keeps the expected warnings out of the test output. LogCapture still sees them.
  NavMeshCacheTest() { log.SetConsole(false); }

  NavMesh Load(const NavMeshBuildInput& in) { return NavMesh::LoadOrBuild(in, file, log); }
  // Binary mode, so that no newline is translated and files can be compared byte for byte.
  std::string Bytes() const {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void Overwrite(const std::string& bytes) const {
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // next Load.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  }

  // Declared before file, which is built from its path. The nav folder isn't made here, so the
  // first bake has to create it.
  TempDir dir;
  std::filesystem::path file = dir.path() / "nav" / "yard.navmesh";
  Log log;
  NavMeshBuildInput input = WalledYard();
};

TEST_F(NavMeshCacheTest, SecondLoadUsesTheCache) {
  {
    LogCapture capture(log);
    const NavMesh first = Load(input);
    EXPECT_FALSE(first.loadedFromCache());
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0) << "a missing cache is no warning";
    ASSERT_TRUE(std::filesystem::exists(file));
  }
  LogCapture capture(log);
  const NavMesh second = Load(input);
  EXPECT_TRUE(second.loadedFromCache());
  // A hit is silent at every level, not just free of warnings.
  EXPECT_TRUE(capture.lines().empty());
  EXPECT_EQ(second.tileCount(), NavMesh::Build(input).tileCount());
  engine::NavMeshPath path;
  EXPECT_TRUE(second.CalculatePath({0, 0, -5}, {0, 0, 5}, path));
}

TEST_F(NavMeshCacheTest, ChangedInputsRebuild) {
  struct Case {
    const char* name;
    void (*change)(NavMeshBuildInput&);
  };
  // Each row changes one ingredient of the bake, down to a single vertex moved by 0.01. Areas need
  // one entry for each triangle, hence the division by 3.
  const Case cases[] = {
      {"moved vertex", [](NavMeshBuildInput& i) { i.vertices[5].y += 0.01f; }},
      {"added box",
       [](NavMeshBuildInput& i) {
         AddBox(i, {-12, 1, -12}, {2, 2, 2});
       }},
      {"agent radius", [](NavMeshBuildInput& i) { i.settings.agentRadius = 0.6f; }},
      {"areas", [](NavMeshBuildInput& i) { i.areas.assign(i.indices.size() / 3, 1); }},
  };
  // Puts a cache of the original input in place, so that the first case finds a stale file and not
  // a missing one.
  Load(input);
  for (const Case& c : cases) {
    NavMeshBuildInput changed = input;
    c.change(changed);
    LogCapture capture(log);
    EXPECT_FALSE(Load(changed).loadedFromCache()) << c.name;
    EXPECT_TRUE(capture.Contains(file.string())) << c.name;
    EXPECT_TRUE(capture.Contains("stale")) << c.name;
    EXPECT_TRUE(Load(changed).loadedFromCache()) << c.name << ": the new bake was cached";
    Load(input);  // back to the original for the next case
  }
}

TEST_F(NavMeshCacheTest, DamagedFileRebuildsWithAWarning) {
  Load(input);
  const std::string good = Bytes();
  // Makes sure that the fixed offsets and cuts used below fall inside the file.
  ASSERT_GT(good.size(), 200u);
  struct Case {
    const char* name;
    std::string bytes;
  };
  std::string flipped = good;
  // XOR with a value other than zero is certain to change the byte.
  flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x5a);
  std::string lyingSize = good;
  lyingSize[60] = '\x7f';  // inside the first tile's header
  const Case cases[] = {
      {"empty", ""},
      {"truncated header", good.substr(0, 10)},
      {"truncated tiles", good.substr(0, good.size() / 2)},
      {"one byte short", good.substr(0, good.size() - 1)},
      {"flipped byte", flipped},
      {"bad length", lyingSize},
      {"not a cache", std::string(500, 'x')},
      {"trailing bytes", good + "extra"},
  };
  for (const Case& c : cases) {
    Overwrite(c.bytes);
    LogCapture capture(log);
    const NavMesh mesh = Load(input);
    EXPECT_FALSE(mesh.loadedFromCache()) << c.name;
    // Exactly one: the damage is reported, and reported only once.
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1) << c.name;
    EXPECT_TRUE(capture.Contains(file.string())) << c.name;
    // Relies on baking being deterministic: the same input must give the same bytes again.
    EXPECT_EQ(Bytes(), good) << c.name << ": rewritten as a fresh bake";
  }
}

TEST_F(NavMeshCacheTest, UnreadableOrUnwritableCacheStillGivesAMesh) {
  // With a folder at this path the cache can be neither read nor written as a file, so one setup
  // covers both failures. The mesh must come back all the same.
  std::filesystem::create_directories(file);  // a folder where the file should be
  LogCapture capture(log);
  const NavMesh mesh = Load(input);
  EXPECT_FALSE(mesh.loadedFromCache());
  EXPECT_GT(mesh.tileCount(), 0);
  EXPECT_GE(capture.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(capture.Contains(file.string()));
}

}  // namespace
