/*
 * Checks that a baked navigation mesh is reused from its file only when that file matches the
 * input and holds sound tiles, and is rebuilt otherwise. The tests share one path through a
 * fixture: a first load bakes and writes the file, the test then changes the input, the file's
 * bytes or the tiles inside, and a second load shows what was made of it. A captured log tells the
 * silent outcomes from those that must warn. Since one file serves a whole test, each step starts
 * from what the last load left on disk.
 */
#include <gtest/gtest.h>

#include <recastnavigation/DetourNavMesh.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "NavTestGeometry.h"
#include "engine/core/Log.h"
#include "engine/core/LogCapture.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuildError.h"
#include "engine/navigation/NavMeshCache.h"
#include "support/TempDir.h"

using engine::Log;
using engine::LogCapture;
using engine::LogLevel;
using engine::NavMesh;
using engine::NavMeshBuildInput;
using engine::NavMeshCache;
using engine::NavMeshData;

namespace {

class NavMeshCacheTest : public ::testing::Test {
 protected:
  NavMeshCacheTest() { log.SetConsole(false); }

  // Calls within a test go to the same file, so each sees what the one before it wrote.
  NavMesh Load(const NavMeshBuildInput& in) { return NavMesh::LoadOrBuild(in, file, log); }
  // A file that cannot be opened gives an empty string, not a failure.
  std::string Bytes() const {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // A stream creates no folders, so a Load must have made "nav" first.
  void Overwrite(const std::string& bytes) const {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  }

  // Declared before the path, which is initialised from it.
  TempDir dir;
  std::filesystem::path file = dir.path() / "nav" / "yard.navmesh";
  Log log;
  NavMeshBuildInput input = WalledYard();
};

TEST_F(NavMeshCacheTest, SecondLoadUsesTheCache) {
  {
    // The inner scope ends this capture, so that the one below sees the second load alone.
    LogCapture capture(log);
    const NavMesh first = Load(input);
    EXPECT_FALSE(first.loadedFromCache());
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0) << "a missing cache is no warning";
    ASSERT_TRUE(std::filesystem::exists(file));
  }
  LogCapture capture(log);
  const NavMesh second = Load(input);
  EXPECT_TRUE(second.loadedFromCache());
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
  // Each case touches another part of the input. The ground comes first in the yard, so vertex 5
  // is a ground point, lifted from 0 to 0.01; the areas get one entry per triangle, 800 of ground
  // and 24 of boxes.
  const Case cases[] = {
      {"moved vertex", [](NavMeshBuildInput& i) { i.vertices[5].y += 0.01f; }},
      {"added box",
       [](NavMeshBuildInput& i) {
         AddBox(i, {-12, 1, -12}, {2, 2, 2});
       }},
      {"agent radius", [](NavMeshBuildInput& i) { i.settings.agentRadius = 0.6f; }},
      {"areas", [](NavMeshBuildInput& i) { i.areas.assign(i.indices.size() / 3, 1); }},
  };
  Load(input);
  for (const Case& c : cases) {
    NavMeshBuildInput changed = input;
    c.change(changed);
    LogCapture capture(log);
    EXPECT_FALSE(Load(changed).loadedFromCache()) << c.name;
    EXPECT_TRUE(capture.Contains(file.string())) << c.name;
    EXPECT_TRUE(capture.Contains("stale")) << c.name;
    EXPECT_TRUE(Load(changed).loadedFromCache()) << c.name << ": the new bake was cached";
    // Without this the file would hold the last case's bake, and the next would no longer be
    // compared with the original.
    Load(input);  // back to the original for the next case
  }
}

TEST_F(NavMeshCacheTest, DamagedFileRebuildsWithAWarning) {
  Load(input);
  const std::string good = Bytes();
  // Keeps the fixed offset 60 and the cuts below inside the file.
  ASSERT_GT(good.size(), 200u);
  struct Case {
    const char* name;
    std::string bytes;
  };
  std::string flipped = good;
  // XOR with a value other than zero changes the byte whatever it was: 0x00 becomes 0x5a.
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
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1) << c.name;
    EXPECT_TRUE(capture.Contains(file.string())) << c.name;
    // Comparing whole files needs the bake to give the same bytes for the same input each time.
    EXPECT_EQ(Bytes(), good) << c.name << ": rewritten as a fresh bake";
  }
}

TEST_F(NavMeshCacheTest, UnreadableOrUnwritableCacheStillGivesAMesh) {
  std::filesystem::create_directories(file);  // a folder where the file should be
  LogCapture capture(log);
  const NavMesh mesh = Load(input);
  EXPECT_FALSE(mesh.loadedFromCache());
  EXPECT_GT(mesh.tileCount(), 0);
  EXPECT_GE(capture.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(capture.Contains(file.string()));
  EXPECT_TRUE(capture.Contains("is not a file; rebuilding it"));
  EXPECT_TRUE(capture.Contains("cannot be replaced: Is a directory"));
  // "Success" is the system's text for error code 0: in the warning it would mean the real reason
  // was lost.
  EXPECT_FALSE(capture.Contains("Success"));
}

// Tiles altered inside, written back with a checksum that matches: the kind of file that
// passes every check of the file itself and used to crash Detour on each start.
TEST_F(NavMeshCacheTest, TilesThatDoNotAddUpAreADamagedCacheEvenUnderAGoodChecksum) {
  Load(input);
  const std::string good = Bytes();
  // The crafted files carry the input's own hash; with another they would be turned down as stale
  // before their tiles counted.
  const std::uint64_t hash = NavMeshCache::Hash(input);
  const NavMeshData baked = *NavMeshCache::Read(file, hash).data;
  // One case below alters tiles[1].
  ASSERT_GE(baked.tiles.size(), 2u);

  using TileBytes = std::vector<unsigned char>;
  constexpr std::size_t kHeader = sizeof(dtMeshHeader);
  // Returns a copy: changing it leaves the tile as it was.
  const auto header = [](const TileBytes& b) {
    dtMeshHeader h;
    std::memcpy(&h, b.data(), sizeof h);
    return h;
  };
  // Polygons follow the vertices, three floats of 4 bytes each: 10 vertices put them 120 bytes
  // after the header.
  const auto polygonAt = [&](const TileBytes& b) {
    return kHeader + 12 * static_cast<std::size_t>(header(b).vertCount);
  };
  // Adds up the sections in Detour's order. The counts come from the tile itself, so an altered
  // count moves the result.
  const auto detailTrisAt = [&](const TileBytes& b) {
    const dtMeshHeader h = header(b);
    return polygonAt(b) + sizeof(dtPoly) * std::size_t(h.polyCount) +
           sizeof(dtLink) * std::size_t(h.maxLinkCount) +
           sizeof(dtPolyDetail) * std::size_t(h.detailMeshCount) +
           12 * std::size_t(h.detailVertCount);
  };
  // Writes as many bytes as the value's type has, so callers must pass the field's own type, as in
  // short{-16}.
  const auto poke = [](TileBytes& b, std::size_t at, auto value) {
    std::memcpy(b.data() + at, &value, sizeof value);
  };
  struct Case {
    const char* name;
    std::function<void(NavMeshData&)> alter;
    const char* problem;
  };
  // Holds its function by value, as the returned lambda outlives this call.
  const auto eachTile = [](std::function<void(TileBytes&)> alter) {
    return [alter](NavMeshData& d) {
      for (auto& tile : d.tiles)
        alter(tile.bytes);
    };
  };
  // Twenty bytes of 0xff are five floats that are NaN, while 3e38f is still finite but must be
  // refused in the same words.
  const Case cases[] = {
      {"20 bytes past each header",
       eachTile([&](TileBytes& b) { std::memset(b.data() + kHeader, 0xff, 20); }),
       "not a finite coordinate"},
      {"a vertex out of reach", eachTile([&](TileBytes& b) { poke(b, kHeader, 3e38f); }),
       "not a finite coordinate"},
      {"detail triangles without an outline edge", eachTile([&](TileBytes& b) {
         // A detail triangle is 4 bytes, three corners and then its edge flags: for t = 2 the
         // flags are at offset 11.
         for (std::size_t t = 0; t < std::size_t(header(b).detailTriCount); ++t)
           b[detailTrisAt(b) + 4 * t + 3] = 0;
       }),
       "no outline edge"},
      {"tiles of a hair's width", [](NavMeshData& d) { d.tileWidth = 1e-30f; }, "out of reach"},
      {"inflated vertex count",
       eachTile([&](TileBytes& b) { poke(b, offsetof(dtMeshHeader, vertCount), 60000); }),
       "bytes, it has"},
      {"inflated polygon count",
       eachTile([&](TileBytes& b) { poke(b, offsetof(dtMeshHeader, polyCount), 5000); }),
       "5000 polygons"},
      {"vertex index",
       eachTile([&](TileBytes& b) { poke(b, polygonAt(b) + offsetof(dtPoly, verts), short{-16}); }),
       "uses vertex"},
      {"neighbour index", eachTile([&](TileBytes& b) {
         // Detour stores a neighbour as its index plus one and keeps the top bit for tile borders,
         // so 0x7fff means polygon 32766.
         poke(b, polygonAt(b) + offsetof(dtPoly, neis), short{0x7fff});
       }),
       "borders polygon"},
      {"area beyond the masks",
       eachTile([&](TileBytes& b) { b[polygonAt(b) + offsetof(dtPoly, areaAndtype)] = 50; }),
       "of area 50"},
      {"corner count",
       eachTile([&](TileBytes& b) { b[polygonAt(b) + offsetof(dtPoly, vertCount)] = 200; }),
       "corners"},
      {"tree escape", eachTile([&](TileBytes& b) {
         const dtMeshHeader h = header(b);
         // The tree ends the tile, so it is found by counting back from the end.
         const std::size_t tree = b.size() - sizeof(dtBVNode) * std::size_t(h.bvNodeCount);
         // A negative i is how far to skip ahead, negated; INT_MIN has no positive counterpart in
         // an int.
         poke(b, tree + offsetof(dtBVNode, i), INT_MIN);
       }),
       "tree node"},
      {"tile moved in its header", [](NavMeshData& d) { d.tiles[1].x += 7; },
       "its header places it"},
      {"a grid Detour cannot address", [](NavMeshData& d) { d.maxTiles = 1 << 20; },
       "does not fit"},
      {"a tile of no size", [](NavMeshData& d) { d.tiles[0].bytes.clear(); }, "shorter"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavMeshData crafted = baked;
    c.alter(crafted);
    ASSERT_EQ(NavMeshCache::Write(file, hash, crafted), "");
    // The constructor must refuse the data by itself too, with no file involved.
    EXPECT_THROW(NavMesh{crafted}, engine::NavMeshBuildError) << "never handed to Detour";
    LogCapture capture(log);
    const NavMesh mesh = Load(input);
    EXPECT_FALSE(mesh.loadedFromCache());
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(capture.Contains(file.string()));
    // front() needs a line to exist, so an empty capture gives an empty text.
    const std::string said = capture.lines().empty() ? "" : capture.lines().front().text;
    EXPECT_TRUE(capture.Contains("is damaged")) << said;
    EXPECT_TRUE(capture.Contains(c.problem)) << said;
    EXPECT_EQ(Bytes(), good) << "rebaked and cached again";
  }
}

}  // namespace
