/*
 * Holds the terrain to one surface: ray casts, falling bodies, patch meshes and loaded heightmaps
 * must agree with the heights Terrain reports. Each test starts from a TerrainScene; most then
 * call Make for one hilly terrain with a collider, query the PhysicsWorld and compare the answer
 * with SampleHeight. SampleHeight leaves out the object's own y, so tests with a terrain at y = 2
 * add 2 to get a world height. The remaining tests load heightmaps from files or leave the heights
 * out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "Hills.h"
#include "engine/core/Image.h"
#include "engine/core/LoadError.h"
#include "engine/core/LogCapture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/World.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainCollider.h"
#include "engine/terrain/TerrainModule.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

struct TerrainScene {
  TestWorld world;
  Terrain* terrain = nullptr;

  TerrainScene() {
    // The layer file is written before Reset, and InstallTerrain comes after it, so that it acts
    // on the world the tests use. Ground is the ninth name, which makes it layer 8.
    world.assets.Write("layers.json", R"({"layers": ["Default", "", "", "", "", "", "", "",
                                                     "Ground"]})");
    world.Reset();
    InstallTerrain(*world);
  }

  // The resolution counts samples along a side, so there is one cell fewer: 33 samples over 64 x
  // 48 give 32 x 32 cells of 2 x 1.5. The position is the grid's lowest corner, not its centre. A
  // later call leaves terrain pointing to the newer object.
  Terrain& Make(int resolution, const Vector3& position, const Vector2& size, float heightScale) {
    GameObject& object = world->CreateGameObject("Terrain");
    object.transform().SetPosition(position);
    terrain = &object.AddComponent<Terrain>();
    terrain->SetHeightmap(std::make_shared<Heightmap>(resolution, Hills(resolution)));
    terrain->SetSize(size);
    terrain->SetHeightScale(heightScale);
    object.AddComponent<TerrainCollider>();
    return *terrain;
  }
  PhysicsWorld& physics() { return *world->GetSubsystem<PhysicsWorld>(); }
};

}  // namespace

TEST(Terrain, SampleHeightMatchesTheColliderSurface) {
  TerrainScene scene;
  Terrain& terrain = scene.Make(33, {-10, 2, -10}, {64, 48}, 20);
  EXPECT_EQ(terrain.gameObject().layer(), 8);  // "Ground"
  std::mt19937 random(99);
  std::uniform_real_distribution<float> x(-10, 54), z(-10, 38);
  for (int i = 0; i < 300; ++i) {
    const Vector3 p{x(random), 0, z(random)};
    RaycastHit hit;
    ASSERT_TRUE(scene.physics().Raycast(p + Vector3{0, 100, 0}, Vector3::down(), 200, hit));
    ASSERT_EQ(hit.collider, terrain.GetComponent<TerrainCollider>());
    EXPECT_NEAR(hit.point.y, terrain.SampleHeight(p) + 2, 2e-3f) << p.x << ", " << p.z;
    EXPECT_GT(hit.normal.y, 0);
  }
  // Slanted rays walk the grid; Bullet's own heightfield (through a thin sweep) agrees.
  std::uniform_real_distribution<float> unit(-1, 1), up(3, 25);
  int hits = 0;
  for (int i = 0; i < 300; ++i) {
    const Vector3 from{x(random), up(random), z(random)};
    const Vector3 direction = Vector3{unit(random), unit(random) - 0.5f, unit(random)}.normalized();
    RaycastHit ray, sweep;
    const bool byRay = scene.physics().Raycast(from, direction, 80, ray);
    // A sphere of radius 0.001 is near enough to a ray, but at a shallow angle it touches the
    // slope a little earlier, hence the wider tolerance on distance.
    const bool bySweep = scene.physics().SphereCast(from, 1e-3f, direction, sweep, 80);
    ASSERT_EQ(byRay, bySweep) << i;
    if (!byRay) continue;
    ++hits;
    EXPECT_NEAR(ray.distance, sweep.distance, 1e-2f) << i;
    EXPECT_LT(Vector3::Dot(ray.normal, direction), 0) << i;
  }
  // Rays that miss in both queries are skipped, so this makes sure enough of them were compared.
  EXPECT_GT(hits, 100);
  // From below, the surface faces the ray.
  RaycastHit below;
  ASSERT_TRUE(scene.physics().Raycast({5, -50, 5}, Vector3::up(), 200, below));
  EXPECT_LT(below.normal.y, 0);
  // On the samples themselves, and clamped to the edge outside.
  EXPECT_NEAR(terrain.SampleHeight({-10 + 2 * 5, 0, -10 + 1.5f * 7}), terrain.HeightAt(5, 7),
              1e-4f);
  EXPECT_NEAR(terrain.SampleHeight({-100, 0, -100}), terrain.HeightAt(0, 0), 1e-4f);
  EXPECT_NEAR(terrain.SampleHeight({500, 0, 20}), terrain.SampleHeight({54, 0, 20}), 1e-4f);
  // A sample's full range, 0 to 65535, spans the height scale, so the surface lies between 0 and
  // 20 above the object.
  const float top = float(terrain.heightmap()->at(3, 4)) / 65535 * 20;
  EXPECT_NEAR(terrain.HeightAt(3, 4), top, 1e-4f);
}

TEST(Terrain, BoxesClearOfTheSurfaceAreKnownWithoutItsTriangles) {
  TerrainScene scene;
  Terrain& terrain = scene.Make(33, {-10, 2, -10}, {64, 48}, 20);
  ASSERT_TRUE(scene.physics().Raycast({20, 100, 15}, Vector3::down(), 200));  // builds the field
  const auto& collider = *terrain.GetComponent<TerrainCollider>();
  const Vector3 spot{20, 0, 15};
  const float ground = terrain.SampleHeight(spot) + 2;
  struct Case {
    const char* what;
    Vector3 min, max;
    bool clear;
  };
  const Vector3 half{0.3f, 0, 0.3f};
  // Boxes are in world coordinates. The surface lies between y = 2 and 2 + 20 = 22, so a box from
  // 29 up is clear anywhere. A box wholly below the surface is not clear: the ground counts as
  // filled, not as a thin sheet.
  const Case cases[] = {
      {"above every hill", spot + Vector3{0, 30, 0}, spot + Vector3{1, 31, 1}, true},
      {"beside the grid", {-40, -5, 0}, {-39, 0, 1}, true},
      {"on the surface", spot - half + Vector3{0, ground - 0.1f, 0},
       spot + half + Vector3{0, ground + 0.5f, 0}, false},
      {"under it", spot - half + Vector3{0, ground - 5, 0}, spot + half + Vector3{0, ground - 4, 0},
       false},
      {"wide, dipping into the hills", {-9, ground, -9}, {50, ground + 1, 30}, false},
      {"wide, above them", {-9, 29, -9}, {50, 30, 30}, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(collider.ClearOf(c.min, c.max), c.clear) << c.what;
}

TEST(Terrain, LimbsLandOnTheHillsAndAFastBallStopsInThem) {
  // Bodies over the hills skip the heightfield's triangles while they are clear of it, and
  // limbs meet its triangles by a test of their own: limbs dropped at any turn must land on the
  // surface, and a small fast ball shot into a slope must stay on it.
  TerrainScene scene;
  Terrain& terrain = scene.Make(33, {-10, 2, -10}, {64, 48}, 20);
  const auto above = [&](const GameObject& ball) {
    const Vector3 p = ball.transform().position();
    return p.y - (terrain.SampleHeight(p) + 2);
  };
  const auto ball = [&](const Vector3& at, float radius) -> GameObject& {
    GameObject& object = scene.world->CreateGameObject("Ball");
    object.transform().SetPosition(at);
    object.AddComponent<SphereCollider>().SetRadius(radius);
    object.AddComponent<Rigidbody>();
    return object;
  };
  std::mt19937 random(5);
  // Six units in from every border, which leaves the limbs room to roll before they reach the
  // grid's edge.
  std::uniform_real_distribution<float> x(-4, 48), z(-4, 32);
  std::uniform_real_distribution<float> turn(0, 360);
  std::vector<GameObject*> dropped;
  for (int i = 0; i < 20; ++i) {
    const Vector3 p{x(random), 0, z(random)};
    // The surface is at SampleHeight + 2, so each limb starts 3 above it.
    const Vector3 at = p + Vector3{0, terrain.SampleHeight(p) + 5, 0};
    GameObject& limb = scene.world->CreateGameObject("Limb");
    limb.transform().SetPosition(at);
    limb.transform().SetEulerAngles({turn(random), turn(random), turn(random)});
    auto& capsule = limb.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.25f);
    capsule.SetHeight(1.0f);
    limb.AddComponent<Rigidbody>();
    dropped.push_back(&limb);
  }
  const Vector3 from{0, terrain.SampleHeight({0, 0, 10}) + 4, 10};
  GameObject& shot = ball(from, 0.05f);
  // At 150 units a second, a ball 0.1 across covers 1500 times its own width each second, so
  // between two steps it could jump right past the surface.
  shot.GetComponent<Rigidbody>()->SetVelocity(Vector3{1, -0.15f, 0}.normalized() * 150);
  // Limbs tumble down the bumpy slopes: over the last second each lies on the surface, and
  // none ever sinks into it.
  scene.world.Frames(90);
  // Starts far above any real height, so the first frame replaces it. Taking the lowest of 60
  // frames catches a limb that sinks in and is pushed out again.
  std::vector<float> lowest(dropped.size(), 1e9f);
  for (int frame = 0; frame < 60; ++frame) {
    scene.world.Frames(1);
    for (std::size_t i = 0; i < dropped.size(); ++i)
      lowest[i] = std::min(lowest[i], above(*dropped[i]));
  }
  for (std::size_t i = 0; i < dropped.size(); ++i) {
    // A limb lying flat has its centre one radius, 0.25, above level ground. The bounds of 0.1 and
    // 0.8 leave room for slopes and for limbs resting at an angle.
    EXPECT_GT(lowest[i], 0.1f) << "limb " << i << " sank into the hill";
    EXPECT_LT(lowest[i], 0.8f) << "limb " << i << " never came down";
  }
  EXPECT_GT(above(shot), 0.0f) << "went through the hill";
  EXPECT_LT(above(shot), 0.5f);
}

TEST(Terrain, ChangingTheScaleRebuildsTheCollider) {
  TerrainScene scene;
  Terrain& terrain = scene.Make(17, {0, 0, 0}, {32, 32}, 10);
  RaycastHit hit;
  // This first cast needs the collider at the old scale; without it, the second could pass on a
  // surface built only after the change.
  ASSERT_TRUE(scene.physics().Raycast({5, 100, 5}, Vector3::down(), 200, hit));
  const float before = hit.point.y;
  terrain.SetHeightScale(30);
  ASSERT_TRUE(scene.physics().Raycast({5, 100, 5}, Vector3::down(), 200, hit));
  // Heights are proportional to the scale, so going from 10 to 30 triples them; for a world height
  // this holds only because the object is at y = 0.
  EXPECT_NEAR(hit.point.y, before * 3, 1e-2f);
}

TEST(Terrain, FullDetailPatchesFollowTheColliderSurface) {
  TerrainScene scene;
  Terrain& terrain = scene.Make(65, {0, 0, 0}, {128, 128}, 20);
  for (int z0 = 0; z0 < 64; z0 += 32)
    for (int x0 = 0; x0 < 64; x0 += 32) {
      const TerrainMeshChunk chunk = terrain.BuildPatch({.x0 = x0, .z0 = z0, .cells = 32});
      Bounds bounds = chunk.bounds;
      bounds.Expand(1e-3f);  // min and max come back through centre and extents
      // 32 cells need 33 vertices a side, so neighbouring patches both hold their shared border. A
      // cell is two triangles, six indices.
      ASSERT_EQ(chunk.positions.size(), 33u * 33u);
      ASSERT_EQ(chunk.normals.size(), chunk.positions.size());
      ASSERT_EQ(chunk.uvs.size(), chunk.positions.size());
      ASSERT_EQ(chunk.indices.size(), 32u * 32u * 6u);
      for (std::size_t i = 0; i < chunk.positions.size(); ++i) {
        const Vector3 p = chunk.positions[i];
        EXPECT_NEAR(p.y, terrain.SampleHeight(p), 1e-3f);
        EXPECT_TRUE(bounds.Contains(p));
        EXPECT_GT(chunk.normals[i].y, 0.1f);
        EXPECT_NEAR(chunk.uvs[i].x, p.x / 128, 1e-5f);
      }
      for (std::size_t t = 0; t < chunk.indices.size(); t += 3) {
        const Vector3 a = chunk.positions[chunk.indices[t]];
        const Vector3 b = chunk.positions[chunk.indices[t + 1]];
        const Vector3 c = chunk.positions[chunk.indices[t + 2]];
        EXPECT_GT(Vector3::Cross(b - a, c - a).y, 0);
        // Each triangle's centre lies on the collider's surface: the same diagonal splits
        // each cell.
        const Vector3 centre = (a + b + c) * (1.0f / 3);
        EXPECT_NEAR(centre.y, terrain.SampleHeight(centre), 1e-3f);
      }
    }

  std::vector<Vector3> vertices;
  std::vector<int> indices;
  // The mask picks layer 8 alone. The whole grid comes back as one indexed mesh with shared
  // vertices, 65 a side, where the four patches above hold 4 * 33 * 33.
  scene.physics().CollectGeometry(1u << 8, vertices, indices);
  EXPECT_EQ(vertices.size(), 65u * 65u);
  EXPECT_EQ(indices.size(), 64u * 64u * 6u);
}

TEST(Terrain, HeightmapFilesLoadFromScenes) {
  TerrainScene scene;
  std::filesystem::create_directories(scene.world.assets.path() / "terrain");
  Image::FromGray16(17, 17, Hills(17))
      .SaveGray16Png(scene.world.assets.path() / "terrain/hills.png");
  scene.world.assets.Write("scenes/map.scene.json", R"({
    "name": "Map",
    "objects": [{"name": "Terrain", "layer": "Ground", "components": [
      {"type": "Terrain", "_heightmap": "terrain/hills.png", "_size": [32, 32],
       "_heightScale": 10, "_detailObjectDistance": 30, "_basemapDistance": 30},
      {"type": "TerrainCollider"}]}]
  })");
  scene.world->LoadSceneNow("scenes/map.scene.json");
  Terrain* terrain = scene.world->Find("Terrain")->GetComponent<Terrain>();
  ASSERT_NE(terrain, nullptr);
  ASSERT_EQ(terrain->resolution(), 17);
  // Compared exactly: a swapped byte order or a loss of the low 8 bits on the way through the file
  // would show here.
  EXPECT_EQ(terrain->heightmap()->samples(), Hills(17));
  EXPECT_EQ(terrain->detailObjectDistance(), 30);
  EXPECT_EQ(terrain->basemapDistance(), 30);
  RaycastHit hit;
  ASSERT_TRUE(scene.physics().Raycast({7, 50, 9}, Vector3::down(), 100, hit));
  EXPECT_NEAR(hit.point.y, terrain->SampleHeight({7, 0, 9}), 2e-3f);
}

// The checksum a PNG chunk ends with, over its type and data.
static std::uint32_t PngCrc32(const std::string& bytes) {
  std::uint32_t crc = 0xffffffffu;
  for (unsigned char c : bytes) {
    crc ^= c;
    // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the constant is
    // mixed in only for a set bit, without a branch.
    for (int k = 0; k < 8; ++k)
      crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return crc ^ 0xffffffffu;
}

static std::string BigEndian32(std::uint32_t v) {
  // Each char keeps the low 8 bits of its shift, highest byte first: 65537 becomes 0, 1, 0, 1.
  return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

TEST(Terrain, BadHeightmapsAreLoadErrorsNamingTheFile) {
  TerrainScene scene;
  TempDir& dir = scene.world.assets;
  // The first three files have one thing wrong each: 17 x 17 is a legal size but holds 8-bit
  // colour, 10 is not 2^n + 1, and 17 x 33 has two legal sides that differ.
  std::vector<std::uint8_t> rgba(17 * 17 * 4, 128);
  Image::FromRgba(17, 17, rgba).SavePng(dir.path() / "eight.png");
  Image::FromGray16(10, 10, std::vector<std::uint16_t>(100, 1))
      .SaveGray16Png(dir.path() / "ten.png");
  Image::FromGray16(17, 33, std::vector<std::uint16_t>(17 * 33, 1))
      .SaveGray16Png(dir.path() / "tall.png");
  dir.Write("text.png", "not a picture at all");
  struct Case {
    const char* file;
    const char* message;
  };
  // Damage inside the pixel data, and a header claiming 8 GB of samples: both with the rest of
  // the file intact.
  Image::FromGray16(17, 17, Hills(17)).SaveGray16Png(dir.path() / "damaged.png");
  const auto bytes = [&](const char* name) {
    std::ifstream in(dir.path() / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  std::string damaged = bytes("damaged.png");
  // The last 16 bytes are IDAT's checksum and the IEND chunk, so stopping 100 bytes short leaves
  // both whole. The expected error names byte 33 because the 8-byte signature and the 25-byte IHDR
  // chunk come first.
  std::fill(damaged.end() - 200, damaged.end() - 100, '\0');
  dir.Write("damaged.png", damaged);
  Image::FromGray16(17, 17, Hills(17)).SaveGray16Png(dir.path() / "huge.png");
  std::string huge = bytes("huge.png");
  // Width and height follow the signature (8 bytes), the chunk length (4) and the type (4), so
  // they start at byte 16. 65537 is 2^16 + 1, a legal side, which leaves only the size limit to
  // refuse it.
  huge.replace(16, 8, BigEndian32(65537) + BigEndian32(65537));
  // IHDR's checksum covers its 4-byte type and 13 data bytes, 12 to 28, and sits at 29. With the
  // old one left in, the load could fail on the checksum instead of the size.
  huge.replace(29, 4, BigEndian32(PngCrc32(huge.substr(12, 17))));
  dir.Write("huge.png", huge);
  const Case cases[] = {{"eight.png", "a 8-bit RGBA PNG; expected a 16-bit grayscale PNG"},
                        {"ten.png", "2^n + 1"},
                        {"tall.png", "17 x 33"},
                        {"text.png", "not a PNG file"},
                        {"missing.png", "missing.png"},
                        {"damaged.png", "chunk IDAT at byte 33 fails its checksum"},
                        {"huge.png", "at most 4097, not 65537 x 65537"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    try {
      scene.world->assets().Load<Heightmap>(c.file);
      ADD_FAILURE() << "loaded";
    } catch (const LoadError& e) {
      EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  // Built directly, there is no file to name, so the error is a plain invalid_argument. 16 * 16 =
  // 256 matches the first count, so only the side is wrong; in the second only the count is.
  EXPECT_THROW(Heightmap(16, std::vector<std::uint16_t>(256)), std::invalid_argument);
  EXPECT_THROW(Heightmap(17, std::vector<std::uint16_t>(10)), std::invalid_argument);
}

TEST(Terrain, AColliderWithoutHeightsIsDisabledWithAnError) {
  TerrainScene scene;
  // Capturing starts before the collider exists, so its error is caught whenever it is raised.
  LogCapture log(scene.world->log());
  GameObject& object = scene.world->CreateGameObject("Bare");
  object.AddComponent<Terrain>();
  auto& collider = object.AddComponent<TerrainCollider>();
  EXPECT_FALSE(scene.physics().Raycast({0, 10, 0}, Vector3::down(), 20));
  EXPECT_FALSE(collider.enabled());
  EXPECT_TRUE(log.Contains("'Bare'"));
  EXPECT_EQ(object.GetComponent<Terrain>()->SampleHeight({1, 0, 1}), 0);
}
