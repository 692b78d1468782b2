// Offscreen frames on llvmpipe: the showcase at 1280x720, and a battlefield-sized scene for
// draw calls and heap allocations per frame. Run pinned to two cores:
//   taskset -c 0,1 build/r-rendering/bench/rendering/bench_rendering
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "engine/rendering/Camera.h"
#include "engine/rendering/Gl.h"
#include "engine/rendering/Light.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/RenderingModule.h"
#include "engine/rendering/Shader.h"
#include "engine/rendering/SpinBob.h"
#include "engine/scene/World.h"
#include "engine/terrain/TerrainModule.h"
#include "engine/ui/UiModule.h"

namespace {
// Atomic, since threads other than the one running the frame may allocate as well. Relaxed order
// is enough: just the sum is read, and no other data depends on it.
std::atomic<long> gAllocations{0};
}

// Every C++ heap allocation of the process goes through here, so a frame's count is exact.
void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like running out of memory, so an empty request
  // asks for one byte.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Replaced together with operator new: its memory comes from malloc and so must go back through
// free, which ignores null.
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

using namespace engine;

// Vsync is off so that the display's refresh does not cap the frame rate being measured.
std::unique_ptr<World> MakeWorld(int width, int height) {
  World::Options options;
  options.assetsDir = FLAGFALL_ASSETS_DIR;
  options.dataDir = std::filesystem::temp_directory_path() / "flagfall-bench-rendering";
  options.consoleLog = false;
  auto world = std::make_unique<World>(options);
  RenderingOptions rendering;
  rendering.backend = RenderBackend::Offscreen;
  rendering.width = width;
  rendering.height = height;
  rendering.vsync = false;
  InstallRendering(*world, rendering);
  InstallTerrain(*world);
  InstallUi(*world);
  return world;
}

void Showcase(benchmark::State& state) {
  auto world = MakeWorld(1280, 720);
  world->LoadSceneNow("scenes/showcase.scene.json");
  // Half a second of scene time before timing starts, so first-frame costs stay out of the result.
  for (int i = 0; i < 30; ++i)
    world->Frame(1.0f / 60);
  for (auto _ : state) {
    world->Frame(1.0f / 60);
    glFinish();  // count the GPU's (llvmpipe's) work in the frame, not just the queueing
  }
  // kIsRate divides the count by the elapsed time, which UseRealTime makes wall time: 100 frames
  // in 2 s show as 50.
  state.counters["fps"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  // Read once after the loop, so it is the state left by the last frame and not an average.
  state.counters["drawCalls"] = world->GetSubsystem<Renderer>()->stats().drawCalls;
}
// llvmpipe rasterises on worker threads, whose work the main thread's CPU time would miss; wall
// time includes it.
BENCHMARK(Showcase)->Unit(benchmark::kMillisecond)->UseRealTime();

// 2,000 static props of a few kinds, 40 soldiers of 12 animated parts, 200 particles.
void Battlefield(benchmark::State& state) {
  auto world = MakeWorld(1280, 720);
  Assets& assets = world->assets();
  const auto lit = assets.Load<Shader>("shaders/lit.shader");
  std::vector<std::shared_ptr<const Material>> materials;
  for (int i = 0; i < 6; ++i) {
    auto m = std::make_shared<Material>(lit);
    // Red rises as blue falls: (0.3, 0.5, 0.7) for the first material, (0.8, 0.5, 0.2) for the
    // sixth.
    m->SetColor({0.3f + 0.1f * i, 0.5f, 0.7f - 0.1f * i, 1});
    materials.push_back(m);
  }
  std::vector<std::shared_ptr<const Mesh>> meshes;
  for (auto type : {PrimitiveType::Cube, PrimitiveType::Cylinder, PrimitiveType::Sphere,
                    PrimitiveType::Capsule})
    meshes.push_back(std::make_shared<Mesh>(Mesh::CreatePrimitive(type)));
  // Indexes wrap, so callers can pass a running counter. Meshes and materials are shared between
  // objects, not made per object.
  auto place = [&](GameObject& o, std::size_t mesh, std::size_t material) {
    o.AddComponent<MeshFilter>().SetMesh(meshes[mesh % meshes.size()]);
    o.AddComponent<MeshRenderer>().SetSharedMaterial(materials[material % materials.size()]);
  };
  GameObject& camera = world->CreateGameObject("Camera");
  camera.SetTag("MainCamera");
  camera.transform().SetPosition({0, 25, -60});
  camera.transform().SetEulerAngles({25, 0, 0});
  camera.AddComponent<Camera>().farClipPlane = 500;
  world->CreateGameObject("Sun").AddComponent<Light>();
  for (int i = 0; i < 2000; ++i) {
    GameObject& o = world->CreateGameObject("Prop");
    // A grid of 50 columns by 40 rows, 3 units apart: prop 123 is column 23, row 2, so x = -6 and
    // z = -14.
    o.transform().SetPosition({float(i % 50) * 3 - 75, 0.5f, float(i / 50) * 3 - 20});
    // The mesh changes with each prop and the material with every seventh. Seven props in a row
    // include all four meshes, so each of the 24 pairs occurs.
    place(o, std::size_t(i), std::size_t(i / 7));
  }
  for (int s = 0; s < 40; ++s) {
    GameObject& soldier = world->CreateGameObject("Soldier");
    soldier.transform().SetPosition({float(s % 10) * 4 - 20, 0, float(s / 10) * 4});
    soldier.AddComponent<SpinBob>().spinDegreesPerSecond = {0, 30, 0};
    // 480 parts in all. They are children of a spinning soldier and swing themselves, so their
    // world transforms change through both levels.
    for (int p = 0; p < 12; ++p) {
      GameObject& part = world->CreateGameObject("Part", &soldier.transform());
      part.transform().SetLocalPosition({0, 0.2f * p, 0});
      part.transform().SetLocalScale({0.3f, 0.15f, 0.3f});
      auto& swing = part.AddComponent<SpinBob>();
      swing.swingDegrees = 20;
      swing.phase = 0.1f * p;
      place(part, std::size_t(p % 2), 5);
    }
  }
  for (int e = 0; e < 4; ++e) {
    GameObject& fx = world->CreateGameObject("Smoke");
    fx.transform().SetPosition({float(e) * 10 - 15, 1, 10});
    fx.transform().SetEulerAngles({-90, 0, 0});
    auto& ps = fx.AddComponent<ParticleSystem>();
    // 25 a second living 2 s make 50 at once, which is also the cap; four emitters give the 200.
    ps.emissionRate = 25;
    ps.startLifetime = 2;
    ps.maxParticles = 50;
  }
  // 240 frames are 4 s, twice a particle's lifetime, so the particle count has levelled off too.
  for (int i = 0; i < 240; ++i)
    world->Frame(1.0f / 60);  // warm up: buffers reach their size
  long allocations = 0;
  for (auto _ : state) {
    // The two readings enclose Frame alone; what glFinish allocates is timed but not counted.
    const long before = gAllocations.load();
    world->Frame(1.0f / 60);
    allocations += gAllocations.load() - before;
    glFinish();
  }
  const auto& stats = world->GetSubsystem<Renderer>()->stats();
  state.counters["drawCalls"] = stats.drawCalls;
  // An average over the timed frames: 50 allocations in 100 frames show as 0.5.
  state.counters["allocsPerFrame"] = double(allocations) / double(state.iterations());
  state.counters["fps"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(Battlefield)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
