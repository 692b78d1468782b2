// The physics hot paths on a map-sized scene: sight and bullet rays, and one fixed step with
// soldiers, vehicles and bullets in flight.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/World.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainCollider.h"
#include "engine/terrain/TerrainModule.h"

using namespace engine;

namespace {

constexpr float kMapSize = 500;

// Terrain 500 m x 500 m (513 x 513 samples), 150 box buildings and 40 soldier capsules.
struct MapScene {
  // Owns the objects that the raw pointers below refer to, so they are valid only as long as the
  // scene is.
  std::unique_ptr<World> world;
  PhysicsWorld* physics = nullptr;
  Terrain* terrain = nullptr;
  // The fixed seed repeats the layout from run to run. The benchmarks go on drawing from this
  // generator, so a change to the scene also changes their rays and shots.
  std::mt19937 random{42};
  std::vector<Rigidbody*> soldiers;

  MapScene() {
    World::Options options;
    options.assetsDir = std::filesystem::temp_directory_path();
    options.consoleLog = false;
    world = std::make_unique<World>(options);
    InstallTerrain(*world);
    // Used without a check from here on, so InstallTerrain has to have brought the physics world
    // with it.
    physics = world->GetSubsystem<PhysicsWorld>();

    constexpr int n = 513;
    // Row by row along x. The values stay between 5000 and 35000, well inside 16 bits, and the
    // sample at x = 0 is 20000 in every row.
    std::vector<std::uint16_t> samples;
    for (int z = 0; z < n; ++z)
      for (int x = 0; x < n; ++x)
        samples.push_back(std::uint16_t(20000 + 15000 * std::sin(x * 0.02) * std::cos(z * 0.03)));
    GameObject& ground = world->CreateGameObject("Terrain");
    // The terrain needs its heights, size and scale before anything else is placed, because Ground
    // samples it.
    terrain = &ground.AddComponent<Terrain>();
    terrain->SetHeightmap(std::make_shared<Heightmap>(n, std::move(samples)));
    terrain->SetSize({kMapSize, kMapSize});
    terrain->SetHeightScale(30);
    ground.AddComponent<TerrainCollider>();

    // Half the diagonal of the largest building, 20 by 20 m, is about 14 m, so the 20 m margin
    // keeps it on the terrain at any angle.
    std::uniform_real_distribution<float> across(20, kMapSize - 20), side(6, 20), angle(0, 360);
    for (int i = 0; i < 150; ++i) {
      GameObject& house = world->CreateGameObject("Building");
      const Vector3 at = Ground(across(random), across(random));
      const Vector3 size{side(random), side(random) * 0.6f, side(random)};
      // Raised by half its height so that the base meets the ground at the centre: a 10 m high
      // house is lifted by 5.
      house.transform().SetPositionAndRotation(at + Vector3{0, size.y * 0.5f, 0},
                                               Quaternion::Euler(0, angle(random), 0));
      house.AddComponent<BoxCollider>().SetSize(size);
    }
    for (int i = 0; i < 40; ++i) {
      GameObject& soldier = world->CreateGameObject("Soldier");
      soldier.transform().SetPosition(Ground(across(random), across(random)) + Vector3{0, 1, 0});
      soldier.AddComponent<CapsuleCollider>().SetRadius(0.4f);
      Rigidbody& body = soldier.AddComponent<Rigidbody>();
      body.SetMass(80);
      // Without this, contacts could tip the soldiers over.
      body.SetConstraints(kFreezeRotation);
      soldiers.push_back(&body);
    }
    // The raycast benchmark takes no step before its rays, so it relies on this call to bring the
    // physics world up to date with the objects placed above.
    physics->Sync();
  }

  // The point on the terrain's surface at x and z; callers add their own height above it.
  Vector3 Ground(float x, float z) const {
    const Vector3 p{x, 0, z};
    return {x, terrain->SampleHeight(p), z};
  }
};

void BM_RaycastsOnAMap(benchmark::State& state) {
  MapScene scene;
  // Eye-level rays from random spots towards random soldiers and random far points.
  std::uniform_real_distribution<float> across(0, kMapSize);
  struct Ray {
    Vector3 origin, direction;
  };
  std::vector<Ray> rays;
  for (int i = 0; i < 1000; ++i) {
    const Vector3 origin =
        scene.Ground(across(scene.random), across(scene.random)) + Vector3{0, 1.6f, 0};
    // Odd rays aim at soldiers and even ones at the ground. As i is odd here, i % 40 is too, so
    // the 500 soldier rays share the twenty odd-numbered soldiers: ray 41 aims at soldier 1.
    const Vector3 target = i % 2 ? scene.soldiers[std::size_t(i) % 40]->transform().position()
                                 : scene.Ground(across(scene.random), across(scene.random));
    // The direction keeps the full length from origin to target; it isn't normalised.
    rays.push_back({origin, target - origin});
  }
  const std::uint32_t mask = ~0u;
  int hits = 0;
  for (auto _ : state) {
    for (const Ray& ray : rays) {
      RaycastHit hit;
      hits += scene.physics->Raycast(ray.origin, ray.direction, 600, hit, mask);
    }
  }
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(state.iterations() * 1000);
  // Time per ray: the inverse of the ray rate.
  state.counters["per_ray"] = benchmark::Counter(
      double(state.iterations()) * 1000, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RaycastsOnAMap)->Unit(benchmark::kMicrosecond);

void BM_StepWithSoldiersVehiclesAndBullets(benchmark::State& state) {
  MapScene scene;
  World& world = *scene.world;
  std::uniform_real_distribution<float> across(40, kMapSize - 40), spread(-1, 1);
  std::vector<Transform*> vehicles;
  for (int i = 0; i < 10; ++i) {
    GameObject& jeep = world.CreateGameObject("Vehicle");
    jeep.transform().SetPosition(scene.Ground(across(scene.random), across(scene.random)) +
                                 Vector3{0, 1, 0});
    jeep.AddComponent<BoxCollider>().SetSize({2.2f, 1.6f, 4.5f});
    // Kinematic, because the loop sets the vehicles' positions itself instead of leaving them to
    // forces.
    jeep.AddComponent<Rigidbody>().SetIsKinematic(true);
    vehicles.push_back(&jeep.transform());
  }
  std::vector<Rigidbody*> bullets;
  // Serves both the first shot and the later ones, fired once a bullet is slower than 100 m/s. The
  // vertical part is cut to a tenth before normalising, so shots stay mostly flat while the speed
  // is 400 whatever was drawn.
  auto launch = [&](Rigidbody& bullet) {
    const Vector3 from =
        scene.Ground(across(scene.random), across(scene.random)) + Vector3{0, 1.5f, 0};
    bullet.transform().SetPosition(from);
    bullet.SetVelocity(
        Vector3{spread(scene.random), spread(scene.random) * 0.1f, spread(scene.random)}
            .normalized() *
        400);
  };
  for (int i = 0; i < 100; ++i) {
    GameObject& b = world.CreateGameObject("Bullet");
    b.SetLayer(13);
    b.AddComponent<SphereCollider>().SetRadius(0.025f);
    Rigidbody& body = b.AddComponent<Rigidbody>();
    body.SetMass(0.01f);
    body.SetUseGravity(false);
    launch(body);
    bullets.push_back(&body);
  }
  // Bullets share layer 13 and would otherwise be tested against each other.
  world.layers().SetCollides(13, 13, false);
  for (int i = 0; i < 20; ++i)
    scene.physics->FixedStep(0.02f);  // soldiers settle
  float t = 0;
  for (auto _ : state) {
    t += 0.02f;
    // Each vehicle moves 0.2 m per 0.02 s step, or 10 m/s, while its heading turns by one radian a
    // second. That makes a circle of about 10 m radius, well within the 40 m margin. Adding i
    // gives each its own heading.
    for (std::size_t i = 0; i < vehicles.size(); ++i)
      vehicles[i]->SetPosition(vehicles[i]->position() +
                               Vector3{std::sin(t + float(i)), 0, std::cos(t + float(i))} * 0.2f);
    // Spent bullets are fired again so that a hundred are always in flight.
    for (Rigidbody* b : bullets)
      if (b->velocity().sqrMagnitude() < 100 * 100) launch(*b);
    // Moving the vehicles and firing spent bullets again are timed along with this step.
    scene.physics->FixedStep(0.02f);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StepWithSoldiersVehiclesAndBullets)->Unit(benchmark::kMicrosecond);

}  // namespace
