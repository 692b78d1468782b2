// The core's hot paths: a frame's dispatch, Instantiate, raising an event.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

class Spinner : public Behaviour {
  FLAGFALL_REFLECT(Spinner, Behaviour, speed)

 public:
  float speed = 1;
  float angle = 0;
  void Update() override { angle += speed * world().time().deltaTime; }
};

class Idle : public Behaviour {
  FLAGFALL_REFLECT(Idle, Behaviour, a, b, target)

 public:
  int a = 0;
  float b = 0;
  Ref<GameObject> target;
};

World::Options Quiet() {
  World::Options options;
  options.assetsDir = std::filesystem::temp_directory_path();
  options.consoleLog = false;
  return options;
}

// range(0): idle behaviours next to 1,000 updating ones.
void BM_FrameWithIdleBehaviours(benchmark::State& state) {
  World world(Quiet());
  for (int i = 0; i < 1000; ++i)
    world.CreateGameObject("spinner").AddComponent<Spinner>();
  for (int i = 0; i < state.range(0); ++i)
    world.CreateGameObject("idle").AddComponent<Idle>();
  world.Frame(1.0f / 60);
  for (auto _ : state)
    world.Frame(1.0f / 60);
  state.counters["idle"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_FrameWithIdleBehaviours)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A 50-object template: a root, 7 branches of 6 leaves each plus one more, every object
// carrying a behaviour whose reference points inside the template.
void BM_Instantiate50(benchmark::State& state) {
  World world(Quiet());
  GameObject& root = world.CreateGameObject("root");
  root.AddComponent<Idle>();
  int count = 1;
  for (int b = 0; count < 50; ++b) {
    GameObject& branch = world.CreateGameObject("branch", &root.transform());
    branch.AddComponent<Idle>().target = &root;
    ++count;
    for (int l = 0; l < 6 && count < 50; ++l, ++count)
      world.CreateGameObject("leaf", &branch.transform()).AddComponent<Spinner>();
  }
  root.SetActive(false);  // a template that does not run, as a prefab's would not
  for (auto _ : state) {
    GameObject& copy = world.Instantiate(root);
    benchmark::DoNotOptimize(&copy);
    state.PauseTiming();
    world.DestroyImmediate(copy);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Instantiate50)->Unit(benchmark::kMicrosecond);

struct Sink {
  int total = 0;
  void On(int v) { total += v; }
};

void BM_EventRaise10(benchmark::State& state) {
  Event<int> event;
  Sink sinks[10];
  for (auto& s : sinks)
    event.Add(&s, &Sink::On);
  for (auto _ : state)
    event.Raise(1);
  benchmark::DoNotOptimize(sinks[0].total);
}
BENCHMARK(BM_EventRaise10);

}  // namespace
