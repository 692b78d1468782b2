/*
 * Bakes a navigation mesh from box colliders in a test world and checks which layers count, when
 * the cache file is used again and what fails. Physics must be installed before the bake, which
 * otherwise throws. The first test bakes three times against one cache path, so its steps depend
 * on their order: build, reuse, then rebuild after the scene has changed.
 */
#include <gtest/gtest.h>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuildError.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsModule.h"
#include "support/TestWorld.h"

using engine::BoxCollider;
using engine::NavMesh;
using engine::NavMeshBuildError;
using engine::NavMeshBuildSettings;
using engine::NavMeshPath;
using engine::Vector3;

namespace {

constexpr int kGround = 8;
constexpr int kEnvironment = 9;
constexpr int kCharacter = 10;
// One bit for each layer number: 8 and 9 give 0x300. The character layer's bit stays clear, so its
// boxes are left out of the bake.
constexpr std::uint32_t kMask = (1u << kGround) | (1u << kEnvironment);

void Box(engine::World& world, int layer, const Vector3& position, const Vector3& size) {
  engine::GameObject& object = world.CreateGameObject("box");
  object.SetLayer(layer);
  object.transform().SetPosition(position);
  object.AddComponent<BoxCollider>().SetSize(size);
}

TEST(BakeFromColliders, BakesTheMaskedLayersThroughTheCache) {
  TestWorld w;
  engine::InstallPhysics(*w);
  // Centred at y = -0.5 and 1 high, so the walking surface lies at y = 0, the height of the path
  // ends below.
  Box(*w, kGround, {0, -0.5f, 0}, {40, 1, 40});
  // Covers x from -10 to 10, so the path at x = 0 is blocked but the ground, out to 20, leaves
  // room round both ends.
  Box(*w, kEnvironment, {0, 1.5f, 0}, {20, 3, 1});
  Box(*w, kCharacter, {0, 1, -10}, {30, 2, 1});  // not on the mask: no obstacle
  const auto cache = w.data.path() / "map.navmesh";

  const NavMesh baked = NavMesh::BakeFromColliders(*w, kMask, NavMeshBuildSettings{}, cache);
  EXPECT_FALSE(baked.loadedFromCache());
  NavMeshPath path;
  ASSERT_TRUE(baked.CalculatePath({0, 0, -5}, {0, 0, 5}, path));
  EXPECT_GE(path.corners.size(), 3u) << "round the wall";
  // This line crosses the character box at z = -10. Two corners are just the start and the end.
  ASSERT_TRUE(baked.CalculatePath({0, 0, -12}, {0, 0, -8}, path));
  EXPECT_EQ(path.corners.size(), 2u) << "straight through the unmasked box";

  EXPECT_TRUE(
      NavMesh::BakeFromColliders(*w, kMask, NavMeshBuildSettings{}, cache).loadedFromCache());
  Box(*w, kEnvironment, {10, 1, 10}, {2, 2, 2});
  EXPECT_FALSE(
      NavMesh::BakeFromColliders(*w, kMask, NavMeshBuildSettings{}, cache).loadedFromCache())
      << "a new collider makes the cache stale";
}

TEST(BakeFromColliders, NothingToBakeIsAClearError) {
  TestWorld bare;
  EXPECT_THROW(NavMesh::BakeFromColliders(*bare, kMask, {}), NavMeshBuildError) << "no physics";
  TestWorld w;
  engine::InstallPhysics(*w);
  // The world has a collider, but on an unmasked layer, so the bake still finds nothing.
  Box(*w, kCharacter, {0, 0, 0}, {10, 1, 10});
  // Caught by hand because the message matters here as well as the type.
  try {
    NavMesh::BakeFromColliders(*w, kMask, {});
    ADD_FAILURE() << "no throw";
  } catch (const NavMeshBuildError& e) {
    EXPECT_NE(std::string(e.what()).find("no geometry"), std::string::npos) << e.what();
  }
}

}  // namespace
