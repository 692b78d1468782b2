// Drawing the battle must not change it: a soldier in the player's view takes the same hits
// whether a picture is drawn or not, so a demo recorded in a window replays headless.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BotField.h"
#include "engine/animation/Animator.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/rendering/Camera.h"
#include "support/VideoDriverChoice.h"

namespace {

// Chosen before the world starts its GL.
struct OffscreenDriver {
  VideoDriverChoice driver{"offscreen"};
};

engine::RenderingOptions Drawn() {
  engine::RenderingOptions options;
  options.backend = engine::RenderBackend::Offscreen;
  options.width = 320;
  options.height = 180;
  return options;
}

// A running soldier 12 m ahead of the player's camera, and a sheaf of shots across him each
// frame: which hit zone each shot meets, and where.
struct Range {
  BotField field;
  engine::GameObject* soldier = nullptr;

  explicit Range(const engine::RenderingOptions& rendering) : field(rendering) {
    engine::World& w = *field.world;
    engine::GameObject& eye = w.CreateGameObject("Eye");
    eye.SetTag("MainCamera");
    eye.transform().SetPosition({0, 1.6f, 0});
    eye.AddComponent<engine::Camera>();
    engine::SceneLoader loader(w);
    soldier = &w.Instantiate(*loader.LoadPrefab("prefabs/SoldierRed.prefab.json"),
                             engine::Vector3{0, 0, 12}, engine::Quaternion::Euler(0, 90, 0));
    auto* animator = soldier->GetComponent<engine::Animator>();
    animator->cullingMode = engine::Animator::CullingMode::ReduceWhenUnseen;
    animator->SetFloat("Running", 1);
  }

  std::vector<std::string> Shots() {
    engine::World& w = *field.world;
    auto& physics = *w.GetSubsystem<engine::PhysicsWorld>();
    const std::uint32_t parts = w.layers().GetMask({"BodyPart"});
    std::vector<std::string> out;
    for (float y = 0.3f; y < 1.9f; y += 0.2f)
      for (float x = -0.6f; x <= 0.6f; x += 0.15f) {
        const engine::Vector3 from{0, 1.6f, 0};
        const engine::Vector3 to{x, y, 12};
        engine::RaycastHit hit;
        if (!physics.Raycast(from, (to - from).normalized(), 30, hit, parts)) continue;
        out.push_back(hit.transform->gameObject().name() + " " + std::to_string(hit.point.x) + " " +
                      std::to_string(hit.point.y) + " " + std::to_string(hit.point.z));
      }
    return out;
  }
};

TEST(Sight, ASoldierInViewTakesTheSameHitsDrawnOrNot) {
  OffscreenDriver driver;
  Range drawn(Drawn());
  Range headless({});
  std::vector<std::string> first;
  int changes = 0;
  for (int frame = 0; frame < 40; ++frame) {
    drawn.field.Frame();
    headless.field.Frame();
    const std::vector<std::string> shots = drawn.Shots();
    ASSERT_FALSE(shots.empty()) << "frame " << frame;
    ASSERT_EQ(shots, headless.Shots()) << "frame " << frame;
    if (frame > 0 && shots != first) ++changes;
    first = shots;
  }
  EXPECT_EQ(drawn.soldier->lastSeenFrame(), drawn.field.world->time().frameCount)
      << "the soldier was drawn";
  EXPECT_GT(changes, 30) << "the running limbs move the hit zones nearly every frame";
}

}  // namespace
