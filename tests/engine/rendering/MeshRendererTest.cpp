/*
 * Checks how a renderer hands out materials: two objects share one, a write through the first goes
 * to a private copy, and replacing the shared material discards that copy.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/rendering/Material.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/RenderingModule.h"
#include "support/TestWorld.h"

using namespace engine;

TEST(MeshRenderer, InstanceMaterialsLeaveTheSharedOneAlone) {
  TestWorld w;
  InstallRendering(*w, {});
  auto shared = std::make_shared<Material>();
  shared->SetColor(Color::white());
  auto& a = w->CreateGameObject("A").AddComponent<MeshRenderer>();
  auto& b = w->CreateGameObject("B").AddComponent<MeshRenderer>();
  a.SetSharedMaterial(shared);
  b.SetSharedMaterial(shared);

  // Calling material() is what splits A from the shared material; from here DrawnMaterial(0)
  // returns the copy for A and still the shared pointer for B.
  a.material().SetColor("_MainColor", Color::red());
  EXPECT_NE(a.DrawnMaterial(0), shared.get());
  EXPECT_TRUE(a.DrawnMaterial(0)->color() == Color::red());
  EXPECT_EQ(b.DrawnMaterial(0), shared.get());
  EXPECT_TRUE(shared->color() == Color::white());
  EXPECT_EQ(&a.material(), &a.material()) << "one instance per slot, made once";

  // Swapping the shared material drops the instance; slots past the end use the last one.
  auto other = std::make_shared<Material>();
  // The red copy is dropped too, so slot 0 draws exactly this object.
  a.SetSharedMaterial(other);
  EXPECT_EQ(a.DrawnMaterial(0), other.get());
  EXPECT_EQ(a.DrawnMaterial(3), other.get());
}
