/*
 * Tests baking and queries without a world or agents: paths round a wall, snapping to the nearest
 * surface, area masks, repeatable output and errors for bad input. Path and sampling tests share
 * one yard baked on first use, while the others build their own input. Most cases sit in tables
 * whose row name is added to a failure, so one broken row is easy to find.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "NavTestGeometry.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuildError.h"
#include "engine/navigation/NavMeshBuilder.h"

using engine::NavMesh;
using engine::NavMeshBuildError;
using engine::NavMeshBuildInput;
using engine::NavMeshHit;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;
using engine::Vector3;

namespace {

// Baked once, on the first call, and then shared. It is const, so no test can change it for the
// next.
const NavMesh& Yard() {
  static const NavMesh mesh = NavMesh::Build(WalledYard());
  return mesh;
}

float Length(const NavMeshPath& path) {
  float length = 0;
  // Starts at 1 because each leg needs the corner before it. A path of no corner or one has length
  // 0.
  for (std::size_t i = 1; i < path.corners.size(); ++i)
    length += Vector3::Distance(path.corners[i - 1], path.corners[i]);
  return length;
}

TEST(NavMesh, PathGoesAroundTheWall) {
  NavMeshPath path;
  ASSERT_TRUE(Yard().CalculatePath({0, 0, -5}, {0, 0, 5}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
  ASSERT_GE(path.corners.size(), 3u) << "a straight line would go through the wall";
  EXPECT_NEAR(path.corners.front().z, -5, 0.3f);
  EXPECT_NEAR(path.corners.back().z, 5, 0.3f);
  // Round an end of the wall (x = +-10, kept clear by the agent radius).
  bool rounded = false;
  // One corner level with the wall's end or beyond it is enough, and either end will do as both
  // ways are equally long.
  for (const Vector3& c : path.corners)
    rounded = rounded || std::abs(c.x) >= 10.0f;
  EXPECT_TRUE(rounded);
  // Two straight legs to the wall's end at x = 10 come to about 22.4, and to x = 11 about 24.2. A
  // metre of slack on each side allows for the snapped ends and the clearance, yet rules out a
  // detour.
  EXPECT_GT(Length(path), 2 * std::hypot(10.0f, 5.0f) - 1);
  EXPECT_LT(Length(path), 2 * std::hypot(11.0f, 5.0f) + 1);
}

TEST(NavMesh, PathEnds) {
  struct Case {
    const char* name;
    Vector3 from, to;
    bool found;
    NavMeshPathStatus status;
  };
  // The top of the block has mesh but no way up, so the call succeeds with a path that is only
  // partial. An end with no mesh near it fails outright and must leave no corners.
  const Case cases[] = {
      {"same side", {-5, 0, -5}, {5, 0, -8}, true, NavMeshPathStatus::Complete},
      {"onto the unreachable block", {0, 0, 10}, {14, 5, 14}, true, NavMeshPathStatus::Partial},
      {"goal far off the mesh", {0, 0, -5}, {300, 0, 0}, false, NavMeshPathStatus::Invalid},
      {"start far above", {0, 50, -5}, {0, 0, 5}, false, NavMeshPathStatus::Invalid},
  };
  for (const Case& c : cases) {
    NavMeshPath path;
    path.corners.push_back({1, 2, 3});  // stale content must go
    EXPECT_EQ(Yard().CalculatePath(c.from, c.to, path), c.found) << c.name;
    EXPECT_EQ(path.status, c.status) << c.name;
    EXPECT_EQ(path.corners.empty(), !c.found) << c.name;
  }
}

TEST(NavMesh, SamplePosition) {
  struct Case {
    const char* name;
    Vector3 source;
    float maxDistance;
    std::uint32_t areaMask;
    bool hit;
    Vector3 expected;
  };
  // The first two rows differ only in height: 0.5 is within the limit of 1 and 3 isn't. A limit of
  // zero finds nothing even for a point at ground height.
  const Case cases[] = {
      {"just above the ground", {3, 0.5f, -6}, 1, NavMesh::kAllAreas, true, {3, 0, -6}},
      {"too far above", {3, 3, -6}, 1, NavMesh::kAllAreas, false, {}},
      {"top of the block", {14, 5.5f, 14}, 1, NavMesh::kAllAreas, true, {14, 5, 14}},
      {"inside the wall, snapped beside it", {0, 0, 0}, 2, NavMesh::kAllAreas, true, {0, 0, 0}},
      {"area not in the mask", {3, 0.5f, -6}, 1, 1u << 3, false, {}},
      {"no distance", {3, 0, -6}, 0, NavMesh::kAllAreas, false, {}},
  };
  for (const Case& c : cases) {
    NavMeshHit hit;
    EXPECT_EQ(Yard().SamplePosition(c.source, c.maxDistance, hit, c.areaMask), c.hit) << c.name;
    EXPECT_EQ(hit.hit, c.hit) << c.name;
    // A miss has no position to check. Testing hit.hit too avoids a string of further failures
    // when a hit was expected but not found.
    if (!c.hit || !hit.hit) continue;
    EXPECT_LE(hit.distance, c.maxDistance) << c.name;
    EXPECT_EQ(hit.mask, 1u) << c.name;
    // Zero in both x and z marks the row inside the wall. Its point may snap to either side, so
    // only the distance from the wall is checked.
    if (c.expected.x != 0 || c.expected.z != 0) {
      EXPECT_NEAR(hit.position.x, c.expected.x, 0.2f) << c.name;
      EXPECT_NEAR(hit.position.y, c.expected.y, 0.3f) << c.name;
      EXPECT_NEAR(hit.position.z, c.expected.z, 0.2f) << c.name;
    } else {
      EXPECT_GE(std::abs(hit.position.z), 0.9f) << c.name << ": clear of the wall";
    }
  }
}

TEST(NavMesh, AreasAndUnwalkableTriangles) {
  // Two strips of ground: the left in area 2, the right never walked.
  NavMeshBuildInput input;
  AddGround(input, 20, 2);
  for (std::size_t t = 0; t < input.indices.size() / 3; ++t) {
    // The first corner decides the side for the whole triangle. Areas are added in triangle order,
    // one each, as the build requires.
    const float x = input.vertices[static_cast<std::size_t>(input.indices[t * 3])].x;
    input.areas.push_back(x < 0 ? 2 : NavMeshBuildInput::kNotWalkable);
  }
  const NavMesh mesh = NavMesh::Build(input);
  NavMeshHit hit;
  // The mask has a bit for each area, so area 2 is 1u << 2 and not 2.
  ASSERT_TRUE(mesh.SamplePosition({-5, 0, 0}, 1, hit, 1u << 2));
  EXPECT_EQ(hit.mask, 1u << 2);
  // The same spot has mesh, but of an area that this mask leaves out.
  EXPECT_FALSE(mesh.SamplePosition({-5, 0, 0}, 1, hit, 1u << 0));
  // Ground that isn't walkable gives no mesh at all, so it is missed without any mask as well.
  EXPECT_FALSE(mesh.SamplePosition({5, 0, 0}, 1, hit));
}

TEST(NavMesh, BakingIsDeterministic) {
  const auto a = engine::NavMeshBuilder::Build(WalledYard());
  const auto b = engine::NavMeshBuilder::Build(WalledYard());
  ASSERT_EQ(a.tiles.size(), b.tiles.size());
  // Several tiles, so the comparison also covers the order in which they come out.
  EXPECT_GT(a.tiles.size(), 4u);
  for (std::size_t i = 0; i < a.tiles.size(); ++i)
    EXPECT_EQ(a.tiles[i].bytes, b.tiles[i].bytes) << "tile " << i;
}

TEST(NavMesh, BadGeometryIsAClearError) {
  struct Case {
    const char* name;
    NavMeshBuildInput input;
    const char* message;
  };
  NavMeshBuildInput ground;
  AddGround(ground, 10, 2);
  // Works on a copy of sound ground, so each row breaks just one thing and its message can only
  // come from that.
  auto with = [&](auto change) {
    NavMeshBuildInput input = ground;
    change(input);
    return input;
  };
  const Case cases[] = {
      {"empty", NavMeshBuildInput{}, "no geometry"},
      {"no indices", with([](auto& i) { i.indices.clear(); }), "no geometry"},
      {"partial triangle", with([](auto& i) { i.indices.pop_back(); }), "whole number"},
      {"index out of range", with([](auto& i) { i.indices[4] = 9999; }), "outside"},
      {"negative index", with([](auto& i) { i.indices[0] = -1; }), "outside"},
      {"areas miscounted", with([](auto& i) {
         i.areas = {0, 0};
       }),
       "areas for"},
      {"unknown area", with([&](auto& i) { i.areas.assign(i.indices.size() / 3, 40); }), "area 40"},
      {"zero cell size", with([](auto& i) { i.settings.cellSize = 0; }), "settings"},
      {"vertical slope", with([](auto& i) { i.settings.agentMaxSlope = 90; }), "settings"},
      {"nan vertex", with([](auto& i) { i.vertices[3].y = std::nanf(""); }), "finite"},
      {"all too steep", with([](auto& i) {
         // A rise of 3 for each unit along x is a slope of about 72 degrees. The geometry itself
         // is valid, so this error comes from finding no walkable surface, not from the input
         // checks.
         for (auto& v : i.vertices)
           v.y = v.x * 3;
       }),
       "nothing is walkable"},
  };
  for (const Case& c : cases) {
    // Caught by hand to compare the text. An exception of another type isn't caught here and fails
    // the test.
    try {
      NavMesh::Build(c.input);
      ADD_FAILURE() << c.name << ": no error";
    } catch (const NavMeshBuildError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
          << c.name << ": " << e.what();
    }
  }
}

}  // namespace
