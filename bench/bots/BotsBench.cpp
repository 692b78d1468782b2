// Bots fighting over five control points on a flat 300 m field, once the battle is in full
// swing: the cost of one 1/60 s frame with N bots, the cost of each bot beyond ten, and the heap
// allocations per frame, with the bullets in flight. The cost per extra bot needs the run with ten
// bots first, in the same process. To see where the allocations come from:
//   FLAGFALL_ALLOC_SITES=1 build/release/bench/bots/bench_bots --benchmark_filter=/40
// and give the printed offsets to addr2line -Cfi -e <module> (best from a build with debug
// information). FLAGFALL_ALLOC_SITES=quiet shows the quiet frames' allocations alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "Source/Scripts/BattlefieldTypes.h"
#include "Source/Scripts/Game/Control Points/ControlPoint.h"
#include "Source/Scripts/Game/Control Points/Flagstock.h"
#include "Source/Scripts/Game/MatchManager.h"
#include "Source/Scripts/MatchTypes.h"
#include "engine/animation/AnimationModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavigationModule.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/SphereCollider.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/RenderingModule.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/World.h"
#include "framework/Bootstrap.h"
#include "framework/FrameworkTypes.h"
#include "framework/GameData.h"
#include "framework/GameStateComponent.h"
#include "framework/GameStateInstaller.h"
#include "framework/MatchData.h"
#include "framework/PlayerData.h"
#include "framework/PlayerDataInstaller.h"

namespace {

using engine::Vector3;
using FlagstockType = Flagstock::FlagstockType;
using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60.0f;

// The match with `bots` bots: the framework root in the Game state (so the match manager ticks
// the spawners), blue A and B, white C, red D and E, 60 m apart, and the bots already spawned.
class Battle {
 public:
  explicit Battle(int bots) {
    engine::World::Options options;
    options.assetsDir = FLAGFALL_ASSETS_DIR;
    options.dataDir = std::filesystem::temp_directory_path() / "flagfall-bench-bots";
    options.consoleLog = false;
    options.seed = 11;
    _world = std::make_unique<engine::World>(options);
    engine::World& w = *_world;
    engine::InstallPhysics(w);
    engine::InstallRendering(w, {});
    engine::InstallNavigation(w);
    engine::InstallAudio(w, {.silent = true});
    engine::InstallAnimation(w);
    Velmor::RegisterFrameworkTypes(w);
    RegisterBattlefieldTypes(w);
    RegisterMatchTypes(w);
    w.LoadSceneNow("scenes/empty.scene.json");

    engine::GameObject& boot = w.CreateGameObject("Boot");
    boot.AddComponent<Velmor::Bootstrap>();
    boot.AddComponent<Velmor::PlayerDataInstaller>();
    boot.AddComponent<Velmor::GameStateInstaller>().firstGameState = Velmor::GameStateID::Game;
    // Win and Lose exist so that a decided match ends as in the game instead of throwing.
    for (const auto id :
         {Velmor::GameStateID::Game, Velmor::GameStateID::Win, Velmor::GameStateID::Lose})
      w.CreateGameObject(std::string(Velmor::ToString(id)), &boot.transform())
          .AddComponent<Velmor::GameStateComponent>()
          .id = id;

    engine::GameObject& ground = w.CreateGameObject("Ground");
    ground.SetLayer(w.layers().NameToLayer("Ground"));
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<engine::BoxCollider>().SetSize({300, 1, 300});
    w.Frame(kFrame);
    w.GetSubsystem<engine::NavigationWorld>()->SetNavMesh(engine::NavMesh::BakeFromColliders(
        w, w.layers().GetMask({"Ground", "Environment"}), {}, options.dataDir / "field.navmesh"));

    Velmor::LoadLevelSettings& settings = bootstrap().PlayerData()->LoadLevelSettings;
    settings.botsCount = bots;
    settings.botTeamBalance = 0.5f;
    settings.victoryScore = 1 << 30;  // the battle goes on however many fall
    const int spots = bots / 2 + 1;
    Point("A", FlagstockType::Blue, {-120, 0, -10}, spots);
    Point("B", FlagstockType::Blue, {-60, 0, 10}, spots);
    Point("C", FlagstockType::White, {0, 0, 0}, spots);
    Point("D", FlagstockType::Red, {60, 0, -10}, spots);
    Point("E", FlagstockType::Red, {120, 0, 10}, spots);
    _manager = &Manager();
    _manager->SpawnBots();
    _bullets = _manager->bulletsPool().freeCount();  // all of them wait in the pool yet
  }

  ~Battle() { _world.reset(); }

  engine::World& world() { return *_world; }
  Velmor::Bootstrap& bootstrap() { return Velmor::Bootstrap::Require(*_world); }
  Velmor::MatchData& match() { return *bootstrap().GameData()->MatchData; }
  std::size_t alive() { return match().BlueBots.size() + match().RedBots.size(); }
  int deaths() { return match().BlueTeamKills() + match().RedTeamKills(); }
  long shots() const { return _manager->bulletsPool().bulletsFired(); }
  std::size_t bulletsInFlight() const { return _bullets - _manager->bulletsPool().freeCount(); }
  const engine::GameObject* lastRoot() const {
    const engine::Scene& scene = _world->activeScene();
    return scene.rootCount() ? &scene.GetRoot(scene.rootCount() - 1) : nullptr;
  }

 private:
  // A 6 m zone with a pole of the given colour and `spots` spawn spots on a 1.5 m grid.
  void Point(const std::string& name, FlagstockType owner, const Vector3& at, int spots) {
    engine::World& w = *_world;
    engine::GameObject& zone = w.CreateGameObject(name);
    zone.SetLayer(w.layers().NameToLayer("Ignore Raycast"));
    zone.transform().SetPosition(at);
    auto& sphere = zone.AddComponent<engine::SphereCollider>();
    sphere.SetRadius(6);
    sphere.SetIsTrigger(true);
    engine::GameObject& pole = w.CreateGameObject("Pole", &zone.transform());
    // A flag on the pole, with the maps' heights and speeds, so that points are taken as there.
    engine::GameObject& cloth = w.CreateGameObject("Flag", &pole.transform());
    cloth.transform().SetLocalPosition({0, 7.8f, 0});
    Flagstock& flagstock = pole.AddComponent<Flagstock>();
    flagstock.SetFlag(cloth.AddComponent<engine::MeshRenderer>());
    flagstock.SetPoints({0, 7.8f, 0}, {0, 1.6f, 0});
    flagstock.SetSpeeds(1.2f, 6);
    flagstock.Type = owner;
    ControlPoint& point = zone.AddComponent<ControlPoint>();
    point.SetFlagstock(flagstock);
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(spots))));
    const float half = 0.75f * static_cast<float>(side - 1);
    for (int i = 0; i < spots; ++i) {
      engine::GameObject& spot = w.CreateGameObject("Spot" + std::to_string(i), &zone.transform());
      spot.transform().SetLocalPosition({1.5f * static_cast<float>(i % side) - half, 0,
                                         1.5f * static_cast<float>(i / side) - half});
      point.SpawnPoints.emplace_back(spot.transform());
    }
  }

  // The match manager with both teams' spawners and the game's bullets.
  MatchManager& Manager() {
    engine::World& w = *_world;
    MatchManager& m = w.CreateGameObject("MatchManager").AddComponent<MatchManager>();
    engine::SceneLoader loader(w);
    m.bulletsPool().SetPrefab(
        {"game/prefabs/Bullet.prefab.json", loader.LoadPrefab("game/prefabs/Bullet.prefab.json")});
    for (const bool blue : {true, false}) {
      BotSpawner spawner;
      const std::string path =
          blue ? "game/prefabs/BotBlue.prefab.json" : "game/prefabs/BotRed.prefab.json";
      spawner.SetPrefab({path, loader.LoadPrefab(path)});
      spawner.SetIsBlue(blue);
      m.botSpawners().push_back(spawner);
    }
    w.Frame(kFrame);
    return m;
  }

  std::unique_ptr<engine::World> _world;
  MatchManager* _manager = nullptr;
  std::size_t _bullets = 0;
};

// The last run of each bot count, for the cost of the bots beyond the first ten.
struct Run {
  double frameSeconds = 0;
  double alive = 0;
};
std::map<int, Run>& Runs() {
  static std::map<int, Run> runs;
  return runs;
}

// A function of its own, so that an instruction counter can count the measured frames alone:
//   valgrind --tool=callgrind --toggle-collect='*MeasuredFrame*'
//   build/release/bench/bots/bench_bots
[[gnu::noinline]] void MeasuredFrame(engine::World& world) {
  world.Frame(kFrame);
}

void BM_BotsFrame(benchmark::State& state) {
  const int bots = static_cast<int>(state.range(0));
  Battle battle(bots);
  engine::World& world = battle.world();
  // The first bots meet and fall after about 16 s and their replacements come 5 s later; by
  // 30 s soldiers fall, lie and come back all the time, as in a match under way.
  for (int i = 0; i < 1800; ++i)
    world.Frame(kFrame);

  const int deathsBefore = battle.deaths();
  const long shotsBefore = battle.shots();
  long allocations = 0;
  long quietAllocations = 0;
  long quietFrames = 0;
  double alive = 0;
  double flying = 0;
  RecordAllocationSites(true);
  const auto start = Clock::now();
  for (auto _ : state) {
    const std::size_t aliveBefore = battle.alive();
    const std::size_t roots = world.activeScene().rootCount();
    const engine::GameObject* lastRoot = battle.lastRoot();
    const int deaths = battle.deaths();
    const long before = AllocationCount();
    MeasuredFrame(world);
    const long made = AllocationCount() - before;
    allocations += made;
    // A frame in which no soldier fell or came and no object was made or removed: objects are
    // made at the end of the roots, so one made while another went changes the last of them.
    const bool quiet = battle.alive() == aliveBefore && world.activeScene().rootCount() == roots &&
                       battle.lastRoot() == lastRoot && battle.deaths() == deaths;
    if (quiet) {
      quietAllocations += made;
      ++quietFrames;
    }
    EndAllocationFrame(quiet);
    alive += static_cast<double>(aliveBefore);
    flying += static_cast<double>(battle.bulletsInFlight());
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  RecordAllocationSites(false);

  const double frames = static_cast<double>(state.iterations());
  const double perFrame = seconds / frames;
  const Run run{perFrame, alive / frames};
  Runs()[bots] = run;
  state.counters["bots"] = run.alive;
  state.counters["inFlight"] = flying / static_cast<double>(state.iterations());
  state.counters["deathsPerMin"] = (battle.deaths() - deathsBefore) / (frames * kFrame / 60);
  state.counters["shotsPerFrame"] = static_cast<double>(battle.shots() - shotsBefore) / frames;
  state.counters["allocsPerFrame"] = static_cast<double>(allocations) / frames;
  state.counters["allocsPerQuietFrame"] =
      quietFrames ? static_cast<double>(quietAllocations) / static_cast<double>(quietFrames) : 0;
  state.counters["quietFrames"] = static_cast<double>(quietFrames) / frames;
  // Per bot asked for, and per bot actually alive: many wait for their replacement.
  const auto first = Runs().find(10);
  if (bots > 10 && first != Runs().end()) {
    const double extra = (run.frameSeconds - first->second.frameSeconds) * 1e6;
    state.counters["usPerExtraBot"] = extra / (bots - 10);
    state.counters["usPerExtraLivingBot"] = extra / (run.alive - first->second.alive);
  }
  if (!battle.bootstrap().IsCurrentGamestate(Velmor::GameStateID::Game))
    state.SkipWithError("the match was decided during the run");
}
// 600 frames: ten seconds of battle per run, after thirty, every run on a fresh field.
BENCHMARK(BM_BotsFrame)
    ->Arg(10)
    ->Arg(20)
    ->Arg(40)
    ->Arg(80)
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
